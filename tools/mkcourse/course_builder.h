#pragma once
// The sample course builder. Each step is a source file of this folder that
// registers one function; the steps run in their order and write the course
// folder from the readable sources in sample/ with the program's own writers.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace mkcourse {

class Course {
 public:
  Course(QString sampleDir, QString outDir);

  // The folders of the course, each ending in "/".
  QString Sample_Dir() const { return sample_; }
  QString Out_Dir() const { return out_; }
  QString Data_Dir() const { return out_ + QStringLiteral("data/"); }
  QString Exercise_Dir() const { return out_ + QStringLiteral("tehtavat/"); }
  QString Picture_Dir() const { return out_ + QStringLiteral("kuvat/"); }
  QString Sound_Dir() const { return out_ + QStringLiteral("aanet/"); }
  QString Sound_Dir_2() const { return out_ + QStringLiteral("aanet2/"); }
  QString Learner_Dir() const { return out_ + QStringLiteral("oppilaat/"); }
  QString Product_Code() const { return QStringLiteral("qal"); }

  // Writes a file below the course folder (folders made as needed); throws on failure.
  void Write(const QString& relativePath, const QByteArray& bytes) const;
  // A sample source read as UTF-8 text; throws when it is missing.
  QString Sample_Text(const QString& relativePath) const;
  // A sample source whose text goes into the course in the ANSI code page: as
  // Sample_Text, and refused (throws) when a character has no place there.
  QString Sample_Ansi_Text(const QString& relativePath) const;
  // Every step that writes an exercise file of a number claims it first: a
  // second claim of the same number and file kind (the extension) throws,
  // naming both claimants, so no source silently overwrites another.
  void Claim_Exercise_Number(int number, const QString& extension, const QString& claimant) const;
  // The sample files of a folder matching a pattern, sorted by name.
  QStringList Sample_Files(const QString& folder, const QString& pattern) const;

 private:
  QString sample_, out_;
  mutable QHash<QString, QString> claims_;  // "number.extension" -> claimant
};

// Throws when the text has a character that the ANSI code page lacks (it would
// reach the course as "?"), naming where it comes from and the line it is in.
void Require_Ansi(const QString& text, const QString& where);

using Step_Function = void (*)(Course&);

struct Step_Registration {
  Step_Registration(int order, const char* name, Step_Function function);
};

// Runs every registered step in order; throws std::runtime_error when one fails.
void Build_Course(const QString& sampleDir, const QString& outDir);
// The sample folder of the source tree.
QString Default_Sample_Dir();

}  // namespace mkcourse
