/*
 * Takes the folder from the shared preferences store and returns it in canonical form.
 */
#include "core/glue/AndroidInternalPath.h"

#include "core/save/PreferencesStore.h"
#include "platform/os/Files.h"

namespace ruckmill {

std::string AndroidInternalPath::getInternalPath() {
    return eng::Files::canonical(PreferencesStore::shared().internalFolder());
}

}  // namespace ruckmill
