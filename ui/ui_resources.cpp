/*
 * Registers the compiled-in resources at most once.
 */
#include "ui/ui_resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be called outside any namespace.
static void InitZoreslovResources() { Q_INIT_RESOURCE(zoreslov); }

namespace zoreslov {

void InitUiResources() {
  static const bool initialised = [] {
    InitZoreslovResources();
    return true;
  }();
  (void)initialised;
}

}  // namespace zoreslov
