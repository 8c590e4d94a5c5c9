// The password module's one entry point (see platform/password_library.h).
#include "platform/password_library.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

// Derives outLength bytes with HMAC-SHA-256; gives 1 on success and 0 on failure.
int Pbkdf2(const char* password, int passwordLength, const unsigned char* salt, int saltLength, int iterations,
           unsigned char* out, int outLength) {
  return PKCS5_PBKDF2_HMAC(password, passwordLength, salt, saltLength, iterations, EVP_sha256(), outLength, out);
}

// Only a result of 1 means that the buffer was filled.
int Random(unsigned char* out, int length) { return RAND_bytes(out, length); }

// The time taken does not depend on where the bytes differ, unlike memcmp.
int Equal(const void* a, const void* b, std::size_t length) { return CRYPTO_memcmp(a, b, length) == 0 ? 1 : 0; }

const platform::Password_Module_Table table = {platform::Password_Module_Version, &Pbkdf2, &Random, &Equal};

}  // namespace

// C linkage keeps the name unmangled, so it can be looked up by name at run time.
extern "C" __attribute__((visibility("default"))) const void* lumora_module_table() { return &table; }
