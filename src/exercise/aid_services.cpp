/*
 * Holds the single program-wide set of callbacks, built on first use and swapped whole.
 */
#include "exercise/aid_services.h"

Aid_Services& Current_Aid_Services() {
  static Aid_Services services;
  return services;
}

Aid_Services Set_Aid_Services(Aid_Services services) {
  Aid_Services old = std::move(Current_Aid_Services());
  Current_Aid_Services() = std::move(services);
  return old;
}
