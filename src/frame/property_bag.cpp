/*
 * Keeps a value only while it differs from its default, so Read needs the same default that Write
 * was given.
 */
#include "frame/property_bag.h"

#include "platform/vb.h"

QVariant PropertyBag::Read(const QString& name, const QVariant& fallback) const {
  auto it = values_.find(name);
  if (it == values_.end()) return fallback;
  QVariant v = it->second;
  // An invalid fallback names no type, so the value goes out as stored.
  if (!fallback.isValid() || v.metaType() == fallback.metaType()) return v;
  if (!v.convert(fallback.metaType()))
    throw platform::VbError(platform::VbError::TypeMismatch, "Type mismatch: " + name.toStdString());
  return v;
}

void PropertyBag::Write(const QString& name, const QVariant& value, const QVariant& fallback) {
  QVariant v = value;
  if (fallback.isValid() && v.metaType() != fallback.metaType()) v.convert(fallback.metaType());
  // Erasing also removes an older value that Read would still return.
  if (fallback.isValid() && v == fallback) values_.erase(name);
  else values_[name] = v;
}
