#pragma once
// The password primitives: PBKDF2-HMAC-SHA256, random bytes and a comparison
// in constant time, from libcrypto in the password module (lumora_password.so),
// which the program loads when a password is first derived.
#include "platform/runtime_module.h"

#include <QByteArray>

#include <cstddef>

namespace platform {

inline constexpr int Password_Module_Version = 1;

// The module's calls answer 1 for success, as libcrypto's own do.
struct Password_Module_Table {
  int version;
  int (*pbkdf2_hmac_sha256)(const char* password, int passwordLength, const unsigned char* salt, int saltLength,
                            int iterations, unsigned char* out, int outLength);
  int (*random_bytes)(unsigned char* out, int length);
  int (*equal_bytes)(const void* a, const void* b, std::size_t length);
};

RuntimeModule& Password_Module();

// Each of these throws VbError (InvalidCall, "password hashing failed") when
// the module cannot be loaded.
// `length` bytes derived from the password and salt; throws the same VbError when the derivation fails.
QByteArray Pbkdf2_Hmac_Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int length,
                              RuntimeModule& module = Password_Module());
// Fills `out` with random bytes; false when the generator fails.
bool Random_Bytes(QByteArray& out, RuntimeModule& module = Password_Module());
// True for the same bytes of the same length, compared in constant time.
bool Same_Bytes(const QByteArray& a, const QByteArray& b, RuntimeModule& module = Password_Module());

}  // namespace platform
