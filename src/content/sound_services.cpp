/*
 * Holds one shared set of callbacks, created on first use, which Set_Sound_Services replaces by
 * moving.
 */
#include "content/sound_services.h"

Sound_Services& Current_Sound_Services() {
  static Sound_Services services;
  return services;
}

Sound_Services Set_Sound_Services(Sound_Services services) {
  Sound_Services old = std::move(Current_Sound_Services());
  Current_Sound_Services() = std::move(services);
  return old;
}
