/*
 * Derives password keys, makes random bytes and compares byte strings by calling through a table
 * of C functions found in a module loaded at run time. Each operation fetches the table first, so
 * a missing module ends in the same VbError whatever the arguments are. The module is a parameter,
 * with one process-wide instance as its default.
 */
#include "platform/password_library.h"

#include "platform/vb.h"

namespace platform {

namespace {

[[noreturn]] void Hashing_Failed() { throw VbError(VbError::InvalidCall, "password hashing failed"); }

const Password_Module_Table& Table(RuntimeModule& module) {
  const auto* table = module.Table_As<Password_Module_Table>();
  if (!table) Hashing_Failed();
  return *table;
}

}  // namespace

RuntimeModule& Password_Module() {
  // Allocated once and never deleted, so it stays usable while other static objects are destroyed
  // at exit.
  static RuntimeModule* module = new RuntimeModule(QStringLiteral("lumora_password"), Password_Module_Version);
  return *module;
}

QByteArray Pbkdf2_Hmac_Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int length,
                              RuntimeModule& module) {
  const Password_Module_Table& t = Table(module);
  QByteArray out(length, '\0');
  if (t.pbkdf2_hmac_sha256(password.constData(), static_cast<int>(password.size()),
                           reinterpret_cast<const unsigned char*>(salt.constData()), static_cast<int>(salt.size()),
                           iterations, reinterpret_cast<unsigned char*>(out.data()), length) != 1)
    Hashing_Failed();
  return out;
}

bool Random_Bytes(QByteArray& out, RuntimeModule& module) {
  const Password_Module_Table& t = Table(module);
  // The size `out` already has decides how many bytes are asked for: pass 16 bytes to get 16.
  return t.random_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(out.size())) == 1;
}

bool Same_Bytes(const QByteArray& a, const QByteArray& b, RuntimeModule& module) {
  const Password_Module_Table& t = Table(module);
  // Sizes are compared first, so equal_bytes never reads past the shorter array.
  return a.size() == b.size() && t.equal_bytes(a.constData(), b.constData(), static_cast<std::size_t>(a.size())) == 1;
}

}  // namespace platform
