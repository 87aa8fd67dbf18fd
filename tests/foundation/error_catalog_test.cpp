/*
 * Checks the error catalogue against the rows and titles listed in error_catalog_rows.h: group
 * titles, each listed code's text and severity, and that no table holds rows beyond the listed
 * ones plus the program's own. Further cases cover fallbacks for unlisted groups and codes, the
 * serial interface's flag codes and system errors, Latin-1 output and the group base and subgroup
 * arithmetic. Parameterised suites run one case per listed group and one per named lookup pair.
 */
#include "foundation/error_catalog.h"

#include "foundation/error_catalog_tables.h"
#include "foundation/latin1_text.h"
#include "platform/system_error_text.h"
#include "tests/foundation/error_catalog_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// std::set removes duplicates and sorts, so each listed group appears once and yields one test
// instance.
std::vector<int32_t> ExpectedGroups()
{
  std::set<int32_t> Groups;
  for (const TExpectedRow& R : ExpectedRows)
    Groups.insert(R.Group);
  return {Groups.begin(), Groups.end()};
}

// The number of listed rows for one group, which the group's table size is compared with.
size_t ExpectedRowCount(int32_t Group)
{
  return static_cast<size_t>(std::count_if(std::begin(ExpectedRows), std::end(ExpectedRows),
                                           [Group](const TExpectedRow& R) { return R.Group == Group; }));
}

// Rows this program adds to the listed ones: its own refusals in group 10000, the access
// error 4096 of group 13, the overlong answer (4, 8) and the unit that keeps sending (4, 9).
size_t AddedRows(int32_t Group) { return Group == FwUpdErrorGroup ? 12 : Group == 4 ? 2 : Group == 13 ? 1 : 0; }

} // namespace

TEST(ErrorCatalog, EveryGroupTitleAsListed)
{
  for (const TExpectedTitle& T : ExpectedTitles) {
    SCOPED_TRACE(T.Group);
    // The expected titles are UTF-8 and the catalogue returns Latin-1 bytes, so each title is
    // converted before comparing.
    EXPECT_EQ(ErrorGroupText(T.Group), Latin1(T.Title));
  }
  // The title this program gives the one group whose title is left open.
  EXPECT_NE(ErrorGroupText(100000), UndocumentedGroupText);
  // The table holds exactly these titles, ascending and unique.
  const auto Table = ErrorCatalog::ErrorGroupTable();
  // One entry more than the listed titles: the group whose title the listing leaves open, checked
  // just above.
  EXPECT_EQ(Table.size(), std::size(ExpectedTitles) + 1);
  // With <= as the comparator, is_sorted fails on equal neighbours, so this enforces strictly
  // ascending and unique groups; 4 followed by 4 gives comp(4,4) true and fails.
  EXPECT_TRUE(std::is_sorted(Table.begin(), Table.end(), [](const auto& A, const auto& B) { return A.Group <= B.Group; }));
}

// One case per group: every listed row gives its text and severity, and the group's table
// holds no row beyond them (the program's own refusal rows of group 10000 are checked below).
class ErrorCatalogGroup : public ::testing::TestWithParam<int32_t>
{
};

TEST_P(ErrorCatalogGroup, EveryRowTextAndSeverityAsListed)
{
  // GetParam is one group from ExpectedGroups; rows of other groups are skipped.
  const int32_t Group = GetParam();
  for (const TExpectedRow& R : ExpectedRows) {
    if (R.Group != Group)
      continue;
    SCOPED_TRACE("code " + std::to_string(R.Code));
    EXPECT_EQ(ErrorCodeText(Group, R.Code), Latin1(R.Text));
    EXPECT_EQ(GetErrorCodeClass(Group, R.Code), R.Severity);
  }
  for (const auto& T : ErrorCatalog::CodeTableSelectors())
    if (T.Selector == ErrorSubGroup(Group)) {
      // ErrorSubGroup gives the selector of the group's table. Its size must equal the listed rows
      // plus AddedRows, so an unlisted row in the table makes this fail.
      EXPECT_EQ(T.Rows.size(), ExpectedRowCount(Group) + AddedRows(Group));
    }
}

// Each instance is named Group followed by its number, so a failure names the group.
INSTANTIATE_TEST_SUITE_P(Listed, ErrorCatalogGroup, ::testing::ValuesIn(ExpectedGroups()),
                         [](const auto& Info) { return "Group" + std::to_string(Info.param); });

TEST(ErrorCatalog, EveryGroupWithATableIsListed)
{
  // No selector without listed rows, so no table answers for a group the catalogue lacks.
  const auto Groups = ExpectedGroups();
  // Every selector must name a listed group, and there are exactly as many selectors as listed
  // groups.
  for (const auto& T : ErrorCatalog::CodeTableSelectors())
    EXPECT_TRUE(std::find(Groups.begin(), Groups.end(), T.Selector) != Groups.end()) << T.Selector;
  EXPECT_EQ(ErrorCatalog::CodeTableSelectors().size(), Groups.size());
}

TEST(ErrorCatalog, OverlongAnswerIsACommunicationError)
{
  // The program's own row (4, 8): its text and severity 2.
  EXPECT_EQ(ErrorCodeText(4, 8), Latin1("Antwort ist zu lang"));
  EXPECT_EQ(GetErrorCodeClass(4, 8), 2);
}

TEST(ErrorCatalog, UnitThatKeepsSendingIsACommunicationError)
{
  // The program's own row (4, 9): its text and severity 2.
  EXPECT_EQ(ErrorCodeText(4, 9), Latin1("Gerät sendet ununterbrochen, Befehl wurde nicht gesendet"));
  EXPECT_EQ(GetErrorCodeClass(4, 9), 2);
}

TEST(ErrorCatalog, ProgramRefusalsAreErrorsWithTextsOfTheirOwn)
{
  // The twelve refusal codes, matching the twelve rows AddedRows counts for this group. Each must
  // be an error with a text other than the undocumented fallback. std::set::insert returns false
  // on a repeat, so two codes sharing a text fail.
  const int32_t Codes[] = {FwUpdError::ImageTooShort,       FwUpdError::FileUnreadable,
                           FwUpdError::DeviceTypeInvalid,   FwUpdError::SerialNumberMissing,
                           FwUpdError::YearInvalid,         FwUpdError::InfoAnswerMissing,
                           FwUpdError::FabDataOutOfRange,   FwUpdError::SevenDataBits,
                           FwUpdError::ParaAnswerInvalid,   FwUpdError::BackupMoveFailed,
                           FwUpdError::BackupEmpty,         FwUpdError::UnitParametersEmpty};
  std::set<std::string> Texts;
  for (const int32_t Code : Codes) {
    SCOPED_TRACE(Code);
    EXPECT_EQ(GetErrorCodeClass(FwUpdErrorGroup, Code), ErrorClassError);
    const std::string Text = ErrorCodeText(FwUpdErrorGroup, Code);
    EXPECT_NE(Text, UndocumentedCodeText);
    EXPECT_TRUE(Texts.insert(Text).second) << "text used twice: " << Text;
  }
  EXPECT_EQ(ErrorCodeText(FwUpdErrorGroup, FwUpdError::ImageTooShort),
            Latin1("Firmware-Updatedatei ist zu kurz (Bereich für Fabrikationsdaten fehlt)"));
}

struct TPairCase
{
  const char* Name;
  int32_t Group, Code;
  // Title and text stay UTF-8 here and are converted with Latin1 before comparing.
  const char* Title; // UTF-8
  const char* Text;  // UTF-8
  int32_t Severity;
};

// Lets gtest print a case as (group, code) instead of the struct's raw bytes.
void PrintTo(const TPairCase& C, std::ostream* Os) { *Os << "(" << C.Group << ", " << C.Code << ")"; }

class ErrorCatalogPair : public ::testing::TestWithParam<TPairCase>
{
};

TEST_P(ErrorCatalogPair, TitleTextAndSeverity)
{
  const TPairCase& C = GetParam();
  std::string Title, Text;
  // The out-parameter forms are used here, so they are tested alongside the forms that return the
  // text.
  GetErrorGroupText(C.Group, Title);
  GetErrorCodeText(C.Group, C.Code, Text);
  EXPECT_EQ(Title, Latin1(C.Title));
  EXPECT_EQ(Text, Latin1(C.Text));
  EXPECT_EQ(GetErrorCodeClass(C.Group, C.Code), C.Severity);
}

// Worked lookups. 6004 takes the parameter-error title and the table of subgroup 4. 2500 gets the
// title of base 2000 but no table for 500, so it gets the undocumented text and -1. 106000 pairs
// the 100000 title with the 6000 table. Zero, negative and unlisted codes fall back with -1. Among
// serial flags, 6 is 2+4 and 1024+256 shows the earlier flag in table order winning. 512 alone is
// unknown, and flag 1 outranks 32768.
INSTANTIATE_TEST_SUITE_P(
  Lookups, ErrorCatalogPair,
  ::testing::Values(
    TPairCase{"Timeout", 4, 1, "Kommunikationsfehler", "Timeout beim Warten auf Daten", 2},
    TPairCase{"ParamLineGone", 6004, 4, "Fehler beim Parametrieren", "Verbindung wurde unterbrochen", 2},
    TPairCase{"ParamRefused", 6015, 21, "Fehler beim Parametrieren",
              "Befehl wird vom Gerät nicht unterstützt (evtl. Format inkompatibel)", 2},
    TPairCase{"ParamNoChange", 6000, 2, "Fehler beim Parametrieren", "Parameter wurde nicht verändert", 2},
    TPairCase{"ParamUnknownCode", 6004, 99, "Fehler beim Parametrieren", "Nicht dokumentierter Fehler", -1},
    TPairCase{"OlderImage", 10000, 18, "Firmware-Update",
              "Firmware-Updatedatei enthält ältere Version als Gerät (kein Update)", 1},
    TPairCase{"BackupNotWritten", 113, 10, "Dateizugriffsfehler", "Fehler beim Schreiben der Parameter-Sicherungsdatei", 2},
    TPairCase{"NoTableFor500", 2500, 1, "Problem bei Rundpufferreset für Meldungen", "Nicht dokumentierter Fehler", -1},
    TPairCase{"SharedRingBufferTable", 3000, 2, "Problem bei Rundpufferreset für Meßwerte",
              "Rundpuffer konnte nicht zurückgesetzt werden", 1},
    TPairCase{"SharedServerTable", 23, 8, "Fehler bei Kommunikation mit Signaturserver", "Verbindung wurde unterbrochen", 2},
    TPairCase{"Zero", 0, 0, "Nicht dokumentierte Fehlergruppe", "Nicht dokumentierter Fehler", -1},
    TPairCase{"Negative", -4, 1, "Nicht dokumentierte Fehlergruppe", "Nicht dokumentierter Fehler", -1},
    TPairCase{"UnlistedModemCode", 9, 16, "Modemfehler", "Nicht dokumentierter Fehler", -1},
    TPairCase{"UnlistedUpdateCode", 10000, 7, "Firmware-Update", "Nicht dokumentierter Fehler", -1},
    TPairCase{"UnlistedBase", 12000, 1, "Nicht dokumentierte Fehlergruppe", "Nicht dokumentierter Fehler", -1},
    TPairCase{"UnlistedBasicGroup", 6, 1, "Nicht dokumentierte Fehlergruppe", "Nicht dokumentierter Fehler", -1},
    TPairCase{"TimeSyncDone", 1000, 0, "Zeit-Synchronisation nicht erfolgt", "Zeitsynchronisation ist erfolgt", 1},
    TPairCase{"RevisionOnParamTable", 106000, 2, "Revisionsprüfung", "Parameter wurde nicht verändert", 2},
    // The serial interface: the first flag in table order wins; a code of known flags only
    // stays flags even from 10000 on.
    TPairCase{"ComNoFlag", 3, 0, "Allgemeiner Schnittstellenfehler", "Nicht dokumentierter Fehler", -1},
    TPairCase{"ComOverrunBeforeParity", 3, 6, "Allgemeiner Schnittstellenfehler", "Datenüberlauf (Zeichen geht verloren)", 2},
    TPairCase{"ComQueueBeforeIo", 3, 1024 + 256, "Allgemeiner Schnittstellenfehler", "Sendewarteschlange voll", 2},
    TPairCase{"ComUnknownFlag", 3, 512, "Allgemeiner Schnittstellenfehler", "Nicht dokumentierter Fehler", -1},
    TPairCase{"ComModeFlagAlone", 3, 32768, "Allgemeiner Schnittstellenfehler", "Schnittstellenparameter ungültig", 2},
    TPairCase{"ComModeAndQueueOverflow", 3, 32768 + 1, "Allgemeiner Schnittstellenfehler",
              "Überlauf der Empfangswarteschlange", 2},
    TPairCase{"ComAllFlags", 3, 1 + 2 + 4 + 8 + 16 + 256 + 1024 + 32768, "Allgemeiner Schnittstellenfehler",
              "Überlauf der Empfangswarteschlange", 2}),
  [](const auto& Info) { return std::string(Info.param.Name); });

TEST(ErrorCatalog, SystemErrorsOfTheSerialInterfaceGiveThePlatformsText)
{
  // Each errno's platform text, with trailing dots and blanks stripped, must equal the catalogue's
  // text for code 10000+errno, be an error and fit in 255 bytes.
  for (const int Errno : {0, 5, 13, 16}) {
    SCOPED_TRACE(Errno);
    std::string Expected = SystemErrorText(Errno);
    while (!Expected.empty() && (Expected.back() == '.' || Expected.back() == ' '))
      Expected.pop_back();
    ASSERT_FALSE(Expected.empty());
    EXPECT_EQ(ErrorCodeText(3, 10000 + Errno), Expected);
    EXPECT_EQ(GetErrorCodeClass(3, 10000 + Errno), ErrorClassError);
    EXPECT_LE(ErrorCodeText(3, 10000 + Errno).size(), 255u);
  }
  // Other groups know no system errors.
  EXPECT_EQ(GetErrorCodeClass(4, 10005), ErrorClassUnknown);
}

TEST(ErrorCatalog, TextsAreLatin1Bytes)
{
  // Latin-1 bytes written as escapes, so the check doesn't depend on how the source file is
  // encoded.
  EXPECT_EQ(ErrorCodeText(2, 2), "COM-Port kann nicht ge\xF6" "ffnet werden");
  EXPECT_EQ(ErrorGroupText(5), "D\xDC-Ger\xE4te-Initialisierungsfehler");
}

TEST(ErrorCatalog, GroupBaseAndSubGroup)
{
  // As these cases show, ErrorGroupBase rounds 6004 and 2500 down to the thousand, maps 100000 and
  // up to 100000, and leaves 15 and -7 as they are. ErrorSubGroup gives the remainder below the
  // base (6004 gives 4, 106000 gives 6000), but the group itself when that remainder is zero or
  // the group is small.
  EXPECT_EQ(ErrorGroupBase(6004), 6000);
  EXPECT_EQ(ErrorGroupBase(2500), 2000);
  EXPECT_EQ(ErrorGroupBase(100000), 100000);
  EXPECT_EQ(ErrorGroupBase(106004), 100000);
  EXPECT_EQ(ErrorGroupBase(15), 15);
  EXPECT_EQ(ErrorGroupBase(-7), -7);
  EXPECT_EQ(ErrorSubGroup(6004), 4);
  EXPECT_EQ(ErrorSubGroup(6000), 6000);
  EXPECT_EQ(ErrorSubGroup(106000), 6000);
  EXPECT_EQ(ErrorSubGroup(100000), 100000);
  EXPECT_EQ(ErrorSubGroup(15), 15);
}
