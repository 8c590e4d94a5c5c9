#pragma once
// The program's own shared modules (the sound engine, the password primitives),
// loaded at their first use so that the program starts without the large
// libraries behind them. A module is looked up only in the program's own folder
// and then in the build's output folder, never in the working folder or through
// the environment; once loaded it stays loaded until the program ends.
#include <QString>
#include <QStringList>

#include <functional>
#include <mutex>

class QLibrary;

namespace platform {

// Every module exports this one C function; the table it returns begins with
// the table's version as an int.
inline constexpr char Module_Entry_Point[] = "lumora_module_table";
using Module_Entry = const void* (*)();

// The folders a module may come from, in the order they are tried.
QStringList Module_Folders();
// The module's file in the first of those folders that holds it; empty when
// none does or when the name is anything but a plain module name.
QString Module_File(const QString& baseName);

// Where a module that cannot be loaded is told about (one line each); the
// program points it at its run log. An empty function drops the lines.
void Set_Module_Log(std::function<void(const QString&)> log);
bool Module_Log_Set();

class RuntimeModule {
 public:
  RuntimeModule(QString baseName, int version);
  RuntimeModule(const RuntimeModule&) = delete;
  RuntimeModule& operator=(const RuntimeModule&) = delete;

  // The module's table, loaded at the first call; nullptr when the module is
  // missing, cannot be loaded, lacks the entry point or has another version.
  const void* Table();
  template <class T>
  const T* Table_As() {
    return static_cast<const T*>(Table());
  }
  const QString& Base_Name() const { return baseName_; }

 private:
  const void* Load();
  QString baseName_;
  int version_;
  std::once_flag once_;
  const void* table_ = nullptr;
  QLibrary* library_ = nullptr;  // never unloaded: objects made by the module may live until exit
};

}  // namespace platform
