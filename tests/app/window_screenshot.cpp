/*
 * Captures a window's pixels over its own XCB connection. The window's geometry sizes a Z-pixmap
 * image request that covers the whole window, and the reply's bytes are copied into the
 * Screenshot.
 */
#include "window_screenshot.h"

#include <cstdlib>
#include <memory>

namespace ostrel::testing {

bool TakeScreenshot(xcb_window_t window, Screenshot& shot) {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  // The connection is closed on every return, the early false ones included.
  const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> closer(connection,
                                                                            &xcb_disconnect);
  if (xcb_connection_has_error(connection)) return false;
  const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr),
      &std::free);
  if (!geometry) return false;
  const std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
      xcb_get_image_reply(connection,
                          xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                                        geometry->width, geometry->height, ~0u),
                          nullptr),
      &std::free);
  // With fewer than 24 bits a pixel, the blue, green and red bytes that At reads would not be
  // there.
  if (!image || image->depth < 24) return false;
  shot.width = geometry->width;
  shot.height = geometry->height;
  const std::uint8_t* data = xcb_get_image_data(image.get());
  shot.bgrx.assign(data, data + xcb_get_image_data_length(image.get()));
  // A 640 x 480 window needs at least 1,228,800 bytes. A shorter reply counts as a failure, even
  // though its bytes are kept in the shot.
  return shot.bgrx.size() >=
         static_cast<std::size_t>(shot.width) * static_cast<std::size_t>(shot.height) * 4;
}

}  // namespace ostrel::testing
