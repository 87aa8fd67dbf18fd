// What the unit's long answers and the program's data files cost to take apart. A hostile or
// simply large answer must cost linear time, so each figure is set beside a plain scan of the
// same bytes measured in the same run (every byte looked at once, separators counted, nothing
// copied): the ratio says how far the parse is from the least any parse of those bytes costs.
//
// 1. The decoders of the service answers ("_T", "TA", "1B36", "1B39"), the NTY mask answer
//    ("A"), the value lookup in a parameter-setting answer, the parameter telegram ("sa"
//    type 'a', "sb" type 'b', "B") and the firmware update's parameter list, each on an
//    answer of the given size (1 MB by default).
// 2. The parameter list page: a 2 MB "sa" answer filled into the list, and a 10 MB ".par"
//    file read and opened offline.
// 3. The NTY dialog with a 256 KB "DNTY.dat".
//
// Plain program: bench_parsers [rounds] [answer size in KB]   (prints its figures; run with
// QT_QPA_PLATFORM=offscreen or on a desktop)

#include "bench/bench_timing.h"
#include "device/device_access.h"
#include "device/dfue_para_list.h"
#include "device/par_file.h"
#include "device/parameter_telegram.h"
#include "device/service_answers.h"
#include "device/time_sync.h"
#include "foundation/answer_fields.h"
#include "foundation/control_chars.h"
#include "ui/window/main_window.h"
#include "ui/pages/nty/nty_data.h"
#include "ui/dialogs/nty_dialog.h"
#include "ui/pages/parameter_list/parameter_list_page.h"
#include "ui/window/pendrix_application.h"

#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <vector>

namespace
{
volatile size_t Sink = 0;

void Report(const char* AWhat, size_t ABytes, double AMs, double AScanMs)
{
  std::printf("%-44s %9zu Bytes %9.2f ms   Basis: Durchlauf derselben Bytes %7.3f ms   Verhältnis %7.1f\n", AWhat,
              ABytes, AMs, AScanMs, AScanMs > 0 ? AMs / AScanMs : 0.0);
}

// Runs AParse and the plain scan of AText ARounds times each and prints both.
void Measure(const char* AWhat, const std::string& AText, int ARounds, const std::function<void()>& AParse)
{
  const double ParseMs = MedianMs(ARounds, AParse);
  const double ScanMs = MedianMs(std::max(ARounds, 5), [&] { Sink = Sink + PlainScan(AText); });
  Report(AWhat, AText.size(), ParseMs, ScanMs);
}

// Repeats ARecord (its first character being the separator) until ABytes are reached.
std::string Repeat(const std::string& AHead, const std::string& ARecord, const std::string& ATail, size_t ABytes)
{
  std::string T = AHead;
  T.reserve(ABytes + ARecord.size() + ATail.size());
  while (T.size() + ATail.size() < ABytes)
    T += ARecord;
  return T + ATail;
}

std::string Str(char AChar) { return std::string(1, AChar); }

// A parameter telegram of type 'a', 'b' or 'B' of about ABytes.
std::string ParameterTelegram(char AType, size_t ABytes)
{
  std::string T = Str(STX) + AType;
  T.reserve(ABytes + 64);
  for (int Nr = 1; T.size() < ABytes; ++Nr)
  {
    char Record[96];
    const int N = Nr % 10000;
    if (AType == 'B')
      std::snprintf(Record, sizeof(Record), "%03dWert %05d", Nr % 1000, Nr);
    else if (AType == 'a')
      std::snprintf(Record, sizeof(Record), "%04d%cParameter %d%cS%c%s%cWert %05d", N, RS, N, RS, RS,
                    Nr % 3 == 0 ? "N" : "J", RS, Nr);
    else
      std::snprintf(Record, sizeof(Record), "%04d%cParameter %d%cS%c16%cWert %05d", N, RS, N, RS, RS, RS, Nr);
    if (Nr > 1)
      T += US;
    T += Record;
  }
  return T + ETX;
}

void BenchDecoders(int ARounds, size_t ABytes, const std::string& AExeDir)
{
  const std::string Logbuch =
      Repeat("_T_1_", Str(US) + "01.02.24 10:11:12" + RS + "00:05:00" + RS + "OK|fertig" + RS + "Nr:17", "", ABytes);
  Measure("Verbindungslogbuch \"_T\":", Logbuch, ARounds, [&] { Sink = Sink + DecodeVerbindungslogbuch(Logbuch).size(); });

  const std::string Statistik = Repeat("T", "AA" + Str(US) + "1" + US + "2" + US + "3" + US + "1" + US + "5" + US +
                                                "60" + US + "7" + RS,
                                       "3", ABytes);
  Measure("Teilnehmerstatistik \"TA\":", Statistik, ARounds,
          [&] { Sink = Sink + DecodeTeilnehmerstatistik(Statistik).Rows.size(); });

  // The first word follows the command directly; a separator there would be an empty word,
  // which ends the decoding at once and measures nothing.
  const std::string Status = Repeat("1B36" "0001", Str(US) + "0001", "", ABytes);
  Measure("Verbindungsstatus \"1B36\":", Status, ARounds,
          [&]
          {
            std::vector<TStatusWordLines> Lines;
            std::string Bad;
            DecodeVerbindungsstatus(Status, Lines, Bad);
            Sink = Sink + Lines.size();
          });
  // What the page takes from it besides: every heading and bit line as text.
  Measure("Verbindungsstatus \"1B36\" mit allen Zeilen:", Status, ARounds,
          [&]
          {
            std::vector<TStatusWordLines> Lines;
            std::string Bad;
            DecodeVerbindungsstatus(Status, Lines, Bad);
            for (const TStatusWordLines& Word : Lines)
              Sink = Sink + Word.Heading().size() + Word.BitLines().size();
          });

  const std::string Zeit = Repeat("1B39", Str(US) + "LastCall" + RS + "Failed", "", ABytes);
  Measure("Zeitsynchronisation \"1B39\":", Zeit, ARounds, [&] { Sink = Sink + TimeSyncAnswerSuccessful(Zeit); });

  const std::string Masken = Repeat(Str(STX) + "A1", Str(US) + "BXYZ", Str(ETX), ABytes);
  Measure("NTY-Masken \"A\":", Masken, ARounds,
          [&]
          {
            std::vector<TNTYMaskRecord> Records;
            ParseNTYAnswer(Masken, Records);
            Sink = Sink + Records.size();
          });

  // Every separator a candidate, none of them the key.
  const std::string Echo = Repeat(Str(STX) + "A0/Y", Str(US) + "1/X", Str(ETX), ABytes);
  Measure("Antwortwert suchen (Parameter setzen):", Echo, ARounds,
          [&]
          {
            std::string Value;
            Sink = Sink + FindAnswerValue("999", "1", Echo, Value);
          });

  for (const char Type : {'a', 'b', 'B'})
  {
    const std::string T = ParameterTelegram(Type, ABytes);
    const std::string Label = std::string("Parametertelegramm Typ '") + Type + "':";
    Measure(Label.c_str(), T, ARounds,
            [&]
            {
              TDTarnikDfueParaList List;
              std::string TelegramType;
              ParseParameterTelegram(List, T, Type != 'B', AExeDir, {}, {}, TelegramType);
              Sink = Sink + static_cast<size_t>(List.Count());
            });
  }

  // The firmware update's backup and restore list, every number a new one.
  const std::string Sicherung = ParameterTelegram('b', ABytes);
  Measure("Parameterliste der Firmware-Sicherung:", Sicherung, ARounds,
          [&]
          {
            TDfueParaList List;
            List.LoadFromAntwort(Sicherung, "");
            Sink = Sink + static_cast<size_t>(List.Count());
          });
}

void BenchParameterPage(int ARounds, const QTemporaryDir& ADir)
{
  const std::string IniFile = ADir.filePath(QStringLiteral("pendrix.ini")).toStdString();
  TFormMainPendrix Window({}, IniFile);

  Window.FDevice->FAnswerSa = ParameterTelegram('a', 2 * 1024 * 1024);
  Measure("Parameterliste füllen aus \"sa\":", Window.FDevice->FAnswerSa, ARounds,
          [&] { Window.FParameterList->FillParameterListView({}, false); });

  const std::string ParFile = ADir.filePath(QStringLiteral("gross.par")).toStdString();
  const std::string Par = ParameterTelegram('b', 10 * 1024 * 1024);
  {
    std::ofstream Out(ParFile, std::ios::binary);
    Out << Par;
  }
  Measure("\".par\" offline öffnen (lesen + Liste):", Par, ARounds,
          [&]
          {
            std::string Text;
            if (ReadParFile(ParFile, Text))
              Window.FParameterList->FillParameterListView(Text, true);
          });
}

void BenchNTYDialog(int ARounds, const QTemporaryDir& ADir)
{
  std::string Lines;
  for (int I = 0; Lines.size() < 256 * 1024; ++I)
  {
    // Texts in no particular order, so the sorted list really sorts.
    const int Key = (I * 7919) % 100003;
    Lines += std::string(1, static_cast<char>('A' + I % 26)) + ";Meldungstyp " + std::to_string(Key) +
             (I % 5 == 0 ? ";F\r\n" : ";T\r\n");
  }
  const std::string DataDir = ADir.path().toStdString() + "/";
  {
    std::ofstream Out(DataDir + "DNTY.dat", std::ios::binary);
    Out << Lines;
  }
  Measure("NTY-Dialog mit \"DNTY.dat\":", Lines, ARounds,
          [&]
          {
            TFormDlgNTY Dialog(nullptr, "A", "ABC", DataDir);
            Sink = Sink + Dialog.TickedMask().size();
          });
}
} // namespace

int main(int argc, char** argv)
{
  TPendrixApplication App(argc, argv);
  std::setvbuf(stdout, nullptr, _IOLBF, 0); // each figure as soon as it is measured
  const int Rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const size_t Bytes = (argc > 2 ? static_cast<size_t>(std::max(1, std::atoi(argv[2]))) : 1024) * 1024;
  const std::string ExeDir = QCoreApplication::applicationDirPath().toStdString() + "/";
  QTemporaryDir Dir;

  BenchDecoders(Rounds, Bytes, ExeDir);
  BenchParameterPage(Rounds, Dir);
  BenchNTYDialog(Rounds, Dir);
  return 0;
}
