/* A library with the first exports of the sound library's interface and no more: the game
   must refuse it whole. */
#include <stdint.h>

__attribute__((visibility("default"))) uint32_t zendor_Init(void *window, uint32_t flags) {
  (void)window;
  (void)flags;
  return 0;
}
__attribute__((visibility("default"))) uint32_t zendor_UpdateFrame(void) { return 0; }
__attribute__((visibility("default"))) int32_t zendor_Source[1];
