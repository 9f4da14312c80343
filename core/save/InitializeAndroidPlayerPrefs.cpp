/*
 * Reloads the shared PreferencesStore as the component awakes, dropping values not yet flushed.
 */
#include "core/save/InitializeAndroidPlayerPrefs.h"

#include "core/save/PreferencesStore.h"

namespace ruckmill {

void InitializeAndroidPlayerPrefs::awake() { PreferencesStore::shared().read(); }

}  // namespace ruckmill
