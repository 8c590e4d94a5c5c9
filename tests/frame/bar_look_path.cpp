/*
 * Lets callers set and read Bar_Look_Package_Path without including its header.
 */
#include "content/package_file_names.h"

namespace bar_test {

void Set_Bar_Look_Package_Path(const QString& path) { Bar_Look_Package_Path = path; }
QString Bar_Look_Package() { return Bar_Look_Package_Path; }

}  // namespace bar_test
