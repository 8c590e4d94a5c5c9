#pragma once
// The stored design of a screen's control: named values, where a value equal
// to its default is not kept.
#include <QString>
#include <QVariant>

#include <map>

class PropertyBag {
 public:
  // The stored value converted to the default's type, or the default when missing.
  // A value that cannot be converted is a TypeMismatch error.
  QVariant Read(const QString& name, const QVariant& fallback) const;
  void Write(const QString& name, const QVariant& value, const QVariant& fallback);
  bool Contains(const QString& name) const { return values_.count(name) != 0; }
  int Size() const { return static_cast<int>(values_.size()); }
  void Clear() { values_.clear(); }

 private:
  std::map<QString, QVariant> values_;
};
