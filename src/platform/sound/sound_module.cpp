// The sound module's one entry point (see platform/sound_module.h).
#include "platform/sound/sound_devices.h"
#include "platform/sound_module.h"

namespace {

const platform::Sound_Module_Table table = {
    platform::Sound_Module_Version,
    &platform::New_Sink_Engine,
    &platform::New_Device_Recorder,
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const void* lumora_module_table() { return &table; }
