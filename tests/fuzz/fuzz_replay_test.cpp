// Every fuzz target runs over its seeds from the sample course and over the
// inputs that once broke a reader, so that a fixed fault stays fixed.
#include "fuzz_seeds.h"
#include "fuzz_support.h"
#include "support/sample_course.h"

#include "core/fatal_road.h"
#include "core/learner_data.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>

namespace {

QStringList Files_In(const QString& folder) {
  QStringList out;
  const QDir dir(folder);
  for (const QString& f : dir.entryList(QDir::Files, QDir::Name)) out << dir.filePath(f);
  return out;
}

void Run_Input(const fuzz::Registered_Target& target, const QString& file) {
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
  const QByteArray bytes = f.readAll();
  SCOPED_TRACE(file.toStdString());
  target.run(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size()));
}

TEST(FuzzTargets, EveryTargetReadsItsSeedsAndTheInputsThatBrokeAReader) {
  const QString course = test_support::Shared_Sample_Course();
  // The fuzz world sets the program's hooks for its own process; here they are put back.
  const Fatal_Road_Hooks fatal = Set_Fatal_Road_Hooks({});
  Set_Fatal_Road_Hooks(fatal);
  const Learner_Data_Hooks learner = Set_Learner_Data_Hooks({});
  Set_Learner_Data_Hooks(learner);
  fuzz::Start();
  QTemporaryDir seeds;
  ASSERT_GT(fuzz::Write_Seeds(course, seeds.path()), 0);
  const QString found = QStringLiteral(LUMORA_FUZZ_FOUND);
  for (const fuzz::Registered_Target& target : fuzz::Targets()) {
    SCOPED_TRACE(target.name.toStdString());
    const QStringList own = Files_In(seeds.path() + u'/' + target.name);
    EXPECT_FALSE(own.isEmpty()) << "the sample course gives no seed";
    for (const QString& file : own) Run_Input(target, file);
    for (const QString& file : Files_In(found + u'/' + target.name)) Run_Input(target, file);
    // Empty and one-byte inputs are the first a fuzzer tries.
    for (const char* tiny : {"", "\x01"}) target.run(reinterpret_cast<const std::uint8_t*>(tiny), std::strlen(tiny));
  }
  // Every reproducer belongs to a target.
  for (const QString& folder : QDir(found).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    bool known = false;
    for (const auto& t : fuzz::Targets()) known = known || t.name == folder;
    EXPECT_TRUE(known) << folder.toStdString();
  }
  Set_Fatal_Road_Hooks(fatal);
  Set_Learner_Data_Hooks(learner);
}

}  // namespace
