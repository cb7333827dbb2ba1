/*
 * Builds the overlay menu's items, each bound to one field of the overlay options. Every item
 * pairs its action with an `inForce` test and an `apply` change. `ChoiceItems` wires each action's
 * trigger to a fixed sequence: read the current options, change the copy, hand it to the chooser,
 * then refresh every item's mark. One `ChoiceItems` serves the whole menu. It stays alive through
 * the shared pointer that the menu's `aboutToShow` connection holds.
 */
#include "app/view_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QString>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace ostrel {
namespace {

// One menu item and the choice it stands for: `inForce` says whether the options hold it
// (the item's check mark; for a plain command whether it can act), `apply` makes it.
struct ChoiceItem {
  QAction* action = nullptr;
  std::function<bool(const OverlayOptions&)> inForce;
  std::function<void(OverlayOptions&, bool checked)> apply;
};

// Holds the reader and chooser for the whole menu, plus every item added so far. `ShowInForce` can
// then refresh all of them at once.
class ChoiceItems {
 public:
  ChoiceItems(OverlayOptionsReader current, OverlayOptionsChooser choose)
      : current_(std::move(current)), choose_(std::move(choose)) {}

  void Add(ChoiceItem item) {
    // The action is the connection's context, so the connection ends when the action is destroyed.
    // The lambda captures `this` bare and copies only `apply` out of the item.
    QObject::connect(item.action, &QAction::triggered, item.action,
                     [this, apply = item.apply](bool checked) {
                       // The options are read afresh on each trigger. A choice made elsewhere
                       // since the menu opened is therefore kept, not overwritten.
                       OverlayOptions options = current_();
                       apply(options, checked);
                       choose_(options);
                       // The marks are refreshed from `current_` again, not from the local copy.
                       // They show what the chooser let take effect, including the sibling checks
                       // in an exclusive group and the state of the Clear item.
                       ShowInForce();
                     });
    items_.push_back(std::move(item));
  }

  void ShowInForce() const {
    const OverlayOptions options = current_();
    for (const ChoiceItem& item : items_) {
      // A checkable action shows `inForce` as its check mark. A plain command shows it as enabled
      // or disabled.
      if (item.action->isCheckable()) {
        item.action->setChecked(item.inForce(options));
      } else {
        item.action->setEnabled(item.inForce(options));
      }
    }
  }

 private:
  OverlayOptionsReader current_;
  OverlayOptionsChooser choose_;
  std::vector<ChoiceItem> items_;
};

// `field` is a pointer to one bool member, so one pair of lambdas serves every toggle. `apply`
// copies the action's new checked state into that field.
void AddToggle(QMenu& menu, ChoiceItems& items, const char* text, bool OverlayOptions::*field) {
  QAction* action = menu.addAction(QString::fromUtf8(text));
  action->setCheckable(true);
  items.Add({action, [field](const OverlayOptions& options) { return options.*field; },
             [field](OverlayOptions& options, bool checked) { options.*field = checked; }});
}

// A submenu of exclusive choices of one field, each a value with its text.
template <typename Value>
void AddExclusive(
    QMenu& menu, ChoiceItems& items, const char* title, Value OverlayOptions::*field,
    std::initializer_list<std::pair<const char*, std::type_identity_t<Value>>> choices) {
  QMenu* submenu = menu.addMenu(QString::fromUtf8(title));
  // The group is owned by the submenu and is exclusive by default, so checking one of its actions
  // unchecks the others.
  auto* group = new QActionGroup(submenu);
  for (const auto& [text, value] : choices) {
    QAction* action = submenu->addAction(QString::fromUtf8(text));
    action->setCheckable(true);
    group->addAction(action);
    // `apply` ignores `checked`, so choosing an item that is already checked sets the same value
    // again.
    items.Add(
        {action,
         [field, value = value](const OverlayOptions& options) { return options.*field == value; },
         [field, value = value](OverlayOptions& options, bool) { options.*field = value; }});
  }
}

}  // namespace

void AddOverlayChoices(QMenu& menu, OverlayOptionsReader current, OverlayOptionsChooser choose) {
  // Owned by the menu's lambdas together: it lives as long as the menu shows its items.
  auto items = std::make_shared<ChoiceItems>(std::move(current), std::move(choose));
  AddToggle(menu, *items, "&Points", &OverlayOptions::points);
  AddToggle(menu, *items, "&Trails", &OverlayOptions::trails);
  AddToggle(menu, *items, "&Boxes", &OverlayOptions::boxes);
  AddToggle(menu, *items, "Trajectory &ids", &OverlayOptions::ids);
  menu.addSeparator();
  // Each value stored is one less than the count in its text: "25 samples" stores 24. The last
  // choice stores `kWholeTrail`.
  AddExclusive(menu, *items, "Trail le&ngth", &OverlayOptions::trailReach,
               {{"10 samples", 9},
                {"25 samples", 24},
                {"51 samples", 50},
                {"100 samples", 99},
                {"250 samples", 249},
                {"Whole trajectory", kWholeTrail}});
  AddExclusive(menu, *items, "Line &width", &OverlayOptions::lineScale,
               {{"×1", 1}, {"×2", 2}, {"×4", 4}});
  AddExclusive(
      menu, *items, "&Colour", &OverlayOptions::colouring,
      {{"By kind", OverlayColouring::ByKind}, {"By trajectory id", OverlayColouring::ById}});
  menu.addSeparator();
  QAction* clear = menu.addAction(QString::fromUtf8("Clear &followed trajectory"));
  // A plain, uncheckable command: it is enabled only while a trajectory is followed, and it resets
  // that choice.
  items->Add({clear, [](const OverlayOptions& options) { return options.followed.has_value(); },
              [](OverlayOptions& options, bool) { options.followed.reset(); }});
  // The marks are refreshed each time the menu opens, which catches changes made outside the menu.
  QObject::connect(&menu, &QMenu::aboutToShow, &menu, [items] { items->ShowInForce(); });
  // Sets the marks once now, so the items are right even before the menu first opens.
  items->ShowInForce();
}

}  // namespace ostrel
