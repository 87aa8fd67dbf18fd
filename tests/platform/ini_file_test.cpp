// The profile-file layer: reads as the Windows profile functions read, writes that change only
// the one line (or add one), and refused writes that leave the file as it was.
#include "platform/ini_file.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class IniFileTest : public ::testing::Test
{
protected:
  void SetUp() override { ASSERT_TRUE(Dir.isValid()); }
  std::string Path(const std::string& Name = "test.ini") const
  {
    return Dir.path().toStdString() + "/" + Name;
  }
  static void Put(const std::string& File, const std::string& Bytes)
  {
    std::ofstream(File, std::ios::binary) << Bytes;
  }
  static std::string Get(const std::string& File)
  {
    std::ifstream In(File, std::ios::binary);
    std::stringstream S;
    S << In.rdbuf();
    return S.str();
  }
  // Names in the folder, to see that no temporary file stays behind.
  std::vector<std::string> Listing() const
  {
    std::vector<std::string> Names;
    for (const auto& E : std::filesystem::directory_iterator(Dir.path().toStdString()))
      Names.push_back(E.path().filename().string());
    std::sort(Names.begin(), Names.end());
    return Names;
  }

  QTemporaryDir Dir;
};

// A file as people write them by hand: odd case, blanks, quotes, comments, duplicates, LF and
// CR LF mixed, Latin-1 names, no line end at the very end.
const std::string HandWritten =
    "Orphan=before any section\r\n"
    "[Modem]\r\n"
    "  COM  =  4  \r\n"
    ";Model=commented out\r\n"
    "Model=\"(Allgemein)\"\n"
    "com=9\r\n"
    "Single='x'\r\n"
    "Half=\"abc'\r\n"
    "Quote=\"\r\n"
    "NoEquals\r\n"
    "Empty=\r\n"
    "\r\n"
    "[ \xDC" "bersicht ]\r\n"
    "Gr\xD6\xDF" "e=L\r\n"
    "[modem]\r\n"
    "PIN=1111\r\n"
    "[Last]\r\n"
    "Key=tail";

struct TReadCase
{
  const char* Section;
  const char* Key;
  const char* Expected;
};

TEST_F(IniFileTest, ReadsAsTheProfileFunctionsDo)
{
  Put(Path(), HandWritten);
  TIniFile Ini(Path());
  const TReadCase Cases[] = {
      {"Modem", "COM", "4"},                   // names and value trimmed
      {"MODEM", "com", "4"},                   // case ignored, first of two keys wins
      {" modem ", " Com ", "4"},               // the caller's names are trimmed too
      {"Modem", "Model", "(Allgemein)"},       // quotes removed, comment line ignored
      {"Modem", "Single", "x"},
      {"Modem", "Half", "\"abc'"},             // quotes that do not match stay
      {"Modem", "Quote", "\""},                // a lone quote stays
      {"Modem", "NoEquals", "<default>"},      // a key without "=" has no value
      {"Modem", "Empty", ""},                  // an empty value is a value
      {"Modem", "PIN", "<default>"},           // the second [modem] section is never seen
      {"Modem", "Orphan", "<default>"},        // lines before the first section belong to none
      {"\xFC" "BERSICHT", "gr\xF6\xDF" "E", "L"}, // Latin-1 letters compare without case
      {"Last", "Key", "tail"},                 // last line without a line end
      {"Missing", "Key", "<default>"},
      {"Modem", "Missing", "<default>"},
  };
  for (const TReadCase& C : Cases)
    EXPECT_EQ(Ini.ReadString(C.Section, C.Key, "<default>"), C.Expected)
        << "[" << C.Section << "] " << C.Key;
}

TEST_F(IniFileTest, MissingFileGivesDefaultsAndCreatesNothing)
{
  TIniFile Ini(Path());
  EXPECT_EQ(Ini.ReadString("S", "K", "d"), "d");
  EXPECT_EQ(Ini.ReadInteger("S", "K", 57600), 57600);
  EXPECT_TRUE(Ini.ReadBool("S", "K", true));
  EXPECT_TRUE(Ini.ReadSections().empty());
  EXPECT_TRUE(Ini.ReadSectionValues("S").empty());
  EXPECT_FALSE(Ini.SectionExists("S"));
  EXPECT_TRUE(Listing().empty());
  // A folder in place of the file reads like a missing file.
  ASSERT_EQ(::mkdir(Path("folder.ini").c_str(), 0700), 0);
  EXPECT_EQ(TIniFile(Path("folder.ini")).ReadString("S", "K", "d"), "d");
  // So does a FIFO, which nobody writes to: the read must not wait for a writer.
  ASSERT_EQ(::mkfifo(Path("fifo.ini").c_str(), 0600), 0);
  EXPECT_EQ(TIniFile(Path("fifo.ini")).ReadString("S", "K", "d"), "d");
  EXPECT_FALSE(TIniFile(Path("fifo.ini")).WriteString("S", "K", "v"));
}

TEST_F(IniFileTest, SectionNamesRunToTheLastBracketOfTheLine)
{
  Put(Path(), "[Open\r\nA=1\r\n[Tail] ; note ]x\r\nB=2\r\n [x]y] \r\nC=3\r\n[]\r\nD=4\r\n");
  TIniFile Ini(Path());
  EXPECT_EQ(Ini.ReadSections(), (std::vector<std::string>{"Open", "Tail] ; note", "x]y"}));
  EXPECT_EQ(Ini.ReadString("open", "A", ""), "1");
  EXPECT_EQ(Ini.ReadString("Tail] ; note", "B", ""), "2");
  EXPECT_EQ(Ini.ReadString("X]Y", "C", ""), "3");
  EXPECT_EQ(Ini.ReadString("", "D", "d"), "d"); // an empty name is never asked for
}

TEST_F(IniFileTest, LongValuesAreCutTo2047Bytes)
{
  const std::string Long(5000, 'v');
  Put(Path(), "[S]\r\nK=" + Long + "\r\n");
  EXPECT_EQ(TIniFile(Path()).ReadString("S", "K", ""), Long.substr(0, IniMaxValueLength));
}

struct TIntCase
{
  const char* Text;
  int Expected; // with default 57600
};

TEST_F(IniFileTest, IntegersAndBooleans)
{
  const TIntCase Cases[] = {
      {"115200", 115200}, {"0x1C200", 115200}, {"0X1f", 31}, {"-5", -5},
      {"+7", 7},          {"0", 0},            {"abc", 57600}, {"12abc", 57600},
      {"0x", 57600},      {"0xG1", 57600},     {"", 57600},    {"99999999999", 57600},
      {"2147483647", 2147483647},              {"-2147483648", -2147483647 - 1},
      {"0xFFFFFFFF", -1}, {"0x100000000", 57600}, {"1 2", 57600},
  };
  for (const TIntCase& C : Cases) {
    Put(Path(), std::string("[S]\r\nK=") + C.Text + "\r\n");
    EXPECT_EQ(TIniFile(Path()).ReadInteger("S", "K", 57600), C.Expected) << C.Text;
  }
  struct TBoolCase
  {
    const char* Text;
    bool Expected; // with default False
  } Bools[] = {{"2", true}, {"1", true}, {"0", false}, {"ja", false}, {"-1", true}};
  for (const TBoolCase& C : Bools) {
    Put(Path(), std::string("[S]\r\nK=") + C.Text + "\r\n");
    EXPECT_EQ(TIniFile(Path()).ReadBool("S", "K", false), C.Expected) << C.Text;
  }
  Put(Path(), "[S]\r\nK=ja\r\n");
  EXPECT_TRUE(TIniFile(Path()).ReadBool("S", "K", true)); // no number: the default
}

TEST_F(IniFileTest, ListsSectionsAndValuesInFileOrder)
{
  Put(Path(), HandWritten);
  TIniFile Ini(Path());
  EXPECT_EQ(Ini.ReadSections(),
            (std::vector<std::string>{"Modem", "\xDC" "bersicht", "modem", "Last"}));
  EXPECT_EQ(Ini.ReadSection("modem"),
            (std::vector<std::string>{"COM", "Model", "com", "Single", "Half", "Quote",
                                      "NoEquals", "Empty"}));
  // Each key shows the value a read gives, so the second "com" shows the first one's value.
  EXPECT_EQ(Ini.ReadSectionValues("Modem"),
            (std::vector<std::string>{"COM=4", "Model=(Allgemein)", "com=4", "Single=x",
                                      "Half=\"abc'", "Quote=\"", "NoEquals=", "Empty="}));
  EXPECT_TRUE(Ini.ValueExists("MODEM", "noequals"));
  EXPECT_FALSE(Ini.ValueExists("Modem", "PIN"));
}

TEST_F(IniFileTest, WriteCreatesFileAndSection)
{
  TIniFile Ini(Path());
  ASSERT_TRUE(Ini.WriteString("Modem", "COM", "3"));
  EXPECT_EQ(Get(Path()), "[Modem]\r\nCOM=3\r\n");
  ASSERT_TRUE(Ini.WriteInteger("DFUDevices", "Dev1", 12));
  ASSERT_TRUE(Ini.WriteBool("Modem", "GSM", true));
  EXPECT_EQ(Get(Path()), "[Modem]\r\nCOM=3\r\nGSM=1\r\n\r\n[DFUDevices]\r\nDev1=12\r\n");
  EXPECT_EQ(Listing(), std::vector<std::string>{"test.ini"});
}

TEST_F(IniFileTest, WriteChangesOnlyItsLine)
{
  const std::string Before = HandWritten;
  Put(Path(), Before);
  TIniFile Ini(Path());

  // An existing key (other case): replaced in place, spelled as in the file, own line end kept.
  ASSERT_TRUE(Ini.WriteString("MODEM", "model", "Analog"));
  std::string Expected = Before;
  Expected.replace(Expected.find("Model=\"(Allgemein)\"\n"), 20, "Model=Analog\n");
  EXPECT_EQ(Get(Path()), Expected);

  // A new key: after the section's last non-blank line, before the blank line and the next section.
  ASSERT_TRUE(Ini.WriteString("Modem", "DialMode", "p"));
  Expected.insert(Expected.find("Empty=\r\n") + 8, "DialMode=p\r\n");
  EXPECT_EQ(Get(Path()), Expected);

  // A new key in the last section whose last line has no line end.
  ASSERT_TRUE(Ini.WriteString("last", "Other", "1"));
  Expected += "\r\nOther=1\r\n";
  EXPECT_EQ(Get(Path()), Expected);

  // A key without "=" gets its value.
  ASSERT_TRUE(Ini.WriteString("Modem", "NoEquals", "v"));
  Expected.replace(Expected.find("NoEquals\r\n"), 10, "NoEquals=v\r\n");
  EXPECT_EQ(Get(Path()), Expected);
  EXPECT_EQ(Ini.ReadString("Modem", "NoEquals", ""), "v");
}

TEST_F(IniFileTest, NewSectionAfterAFileWithoutLineEnd)
{
  Put(Path(), "[A]\nK=1");
  ASSERT_TRUE(TIniFile(Path()).WriteString("B", "K", "2"));
  EXPECT_EQ(Get(Path()), "[A]\nK=1\r\n\r\n[B]\r\nK=2\r\n");
}

TEST_F(IniFileTest, WrittenValuesReadBackAndNeverAddLines)
{
  TIniFile Ini(Path());
  ASSERT_TRUE(Ini.WriteString("S", "K", "a\r\n[Evil]\r\nX=1"));
  ASSERT_TRUE(Ini.WriteString("S", "Nul", std::string("before\0after", 12)));
  ASSERT_TRUE(Ini.WriteString("S", "Bytes", "DF\xDC=\x7F|\xFF"));
  EXPECT_EQ(Ini.ReadSections(), std::vector<std::string>{"S"});
  EXPECT_EQ(Ini.ReadString("S", "K", ""), "a  [Evil]  X=1");
  EXPECT_EQ(Ini.ReadString("S", "Nul", ""), "before");
  EXPECT_EQ(Ini.ReadString("S", "Bytes", ""), "DF\xDC=\x7F|\xFF");
  // Names that could not be read back are refused without touching the file.
  const std::string Now = Get(Path());
  for (const auto& [Section, Key] : std::vector<std::pair<std::string, std::string>>{
           {"", "K"}, {"S", ""}, {"S", "a=b"}, {"S]x", "K"}, {"S", "A\nB"}, {"S", ";K"}})
    EXPECT_FALSE(Ini.WriteString(Section, Key, "v")) << Section << "/" << Key;
  EXPECT_EQ(Get(Path()), Now);
}

TEST_F(IniFileTest, ChangesByOthersAreSeenAtTheNextRead)
{
  TIniFile Ini(Path());
  Put(Path(), "[S]\r\nK=1\r\n");
  EXPECT_EQ(Ini.ReadInteger("S", "K", 0), 1);
  Put(Path(), "[S]\r\nK=2\r\n");
  EXPECT_EQ(Ini.ReadInteger("S", "K", 0), 2);
  ASSERT_TRUE(Ini.WriteInteger("S", "J", 3));
  EXPECT_EQ(Get(Path()), "[S]\r\nK=2\r\nJ=3\r\n");
}

TEST_F(IniFileTest, WriteThroughASymbolicLinkKeepsTheLink)
{
  Put(Path("real.ini"), "[S]\r\nK=1\r\n");
  ASSERT_EQ(::symlink(Path("real.ini").c_str(), Path("link.ini").c_str()), 0);
  ASSERT_TRUE(TIniFile(Path("link.ini")).WriteString("S", "K", "2"));
  EXPECT_TRUE(std::filesystem::is_symlink(Path("link.ini")));
  EXPECT_EQ(Get(Path("real.ini")), "[S]\r\nK=2\r\n");
}

class IniRefusalTest : public IniFileTest
{
protected:
  // Writes one key and expects the refusal with its message.
  void ExpectRefused(const std::string& File)
  {
    std::vector<std::string> Messages;
    TIniWriteErrorScope Scope([&Messages](const std::string& M) { Messages.push_back(M); });
    EXPECT_FALSE(TIniFile(File).WriteString("S", "K", "new"));
    EXPECT_EQ(Messages, std::vector<std::string>{"In " + File + " kann nicht geschrieben werden"});
  }
};

TEST_F(IniRefusalTest, ReadOnlyFileStaysAsItWas)
{
  Put(Path(), "[S]\r\nK=old\r\n");
  ASSERT_EQ(::chmod(Path().c_str(), 0444), 0);
  ExpectRefused(Path());
  EXPECT_EQ(Get(Path()), "[S]\r\nK=old\r\n");
  EXPECT_EQ(Listing(), std::vector<std::string>{"test.ini"});
}

TEST_F(IniRefusalTest, MissingFolderOrAFileInItsPlace)
{
  ExpectRefused(Path("missing/test.ini"));
  Put(Path("plain"), "x");
  ExpectRefused(Path("plain/test.ini"));
  EXPECT_EQ(Get(Path("plain")), "x");
}

// Runs Check as a user without the superuser's right to write anywhere: directly when the
// tests run as such a user, else in a child process that gave that right up.
bool AsUnprivilegedUser(const std::string& Root, const std::function<bool()>& Check)
{
  if (::geteuid() != 0)
    return Check();
  if (::chmod(Root.c_str(), 0755) != 0)
    return false;
  const pid_t Child = ::fork();
  if (Child < 0)
    return false;
  if (Child == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0)
      ::_exit(2);
    ::_exit(Check() ? 0 : 1);
  }
  int Status = 0;
  return ::waitpid(Child, &Status, 0) == Child && WIFEXITED(Status) && WEXITSTATUS(Status) == 0;
}

// A folder that takes no new files (mode 0555), with a writable file in it when Content is given.
std::string ProtectedFolder(const std::string& Root, const char* Content)
{
  const std::string Folder = Root + "/ro";
  if (::mkdir(Folder.c_str(), 0755) != 0)
    return std::string();
  if (Content != nullptr) {
    std::ofstream(Folder + "/test.ini", std::ios::binary) << Content;
    ::chmod((Folder + "/test.ini").c_str(), 0666);
  }
  ::chmod(Folder.c_str(), 0555);
  return Folder;
}

TEST_F(IniRefusalTest, FolderWithoutWriteAccess)
{
  const std::string Folder = ProtectedFolder(Dir.path().toStdString(), nullptr);
  ASSERT_FALSE(Folder.empty());
  const std::string File = Folder + "/test.ini";
  EXPECT_TRUE(AsUnprivilegedUser(Dir.path().toStdString(), [&File] {
    std::string Message;
    TIniWriteErrorScope Scope([&Message](const std::string& M) { Message = M; });
    return !TIniFile(File).WriteString("S", "K", "new") &&
           Message == "In " + File + " kann nicht geschrieben werden";
  }));
  EXPECT_TRUE(std::filesystem::is_empty(Folder));
  ::chmod(Folder.c_str(), 0755);
}

TEST_F(IniFileTest, WritableFileInAProtectedFolderIsRewrittenInPlace)
{
  const std::string Folder = ProtectedFolder(Dir.path().toStdString(), "[S]\r\nK=old\r\n");
  ASSERT_FALSE(Folder.empty());
  const std::string File = Folder + "/test.ini";
  EXPECT_TRUE(AsUnprivilegedUser(Dir.path().toStdString(), [&File] {
    TIniFile Ini(File);
    return Ini.WriteString("S", "K", "a longer value than before") && Ini.WriteString("S", "K", "v");
  }));
  EXPECT_EQ(Get(File), "[S]\r\nK=v\r\n");
  EXPECT_EQ(std::vector<std::string>{"test.ini"},
            std::vector<std::string>{std::filesystem::directory_iterator(Folder)->path().filename()});
  ::chmod(Folder.c_str(), 0755);
}

TEST_F(IniRefusalTest, InPlaceRewriteFailingHalfWayPutsTheOldContentBack)
{
  const std::string Before = "[S]\r\nK=old\r\n" + std::string(2000, ';') + "\r\n";
  const std::string Folder = ProtectedFolder(Dir.path().toStdString(), Before.c_str());
  ASSERT_FALSE(Folder.empty());
  const std::string File = Folder + "/test.ini";
  EXPECT_TRUE(AsUnprivilegedUser(Dir.path().toStdString(), [&File, &Before] {
    // The file may grow only a little: the new value does not fit.
    struct rlimit Old;
    ::getrlimit(RLIMIT_FSIZE, &Old);
    auto* OldSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit Small = Old;
    Small.rlim_cur = Before.size() + 100;
    ::setrlimit(RLIMIT_FSIZE, &Small);
    std::string Message;
    bool Refused;
    {
      TIniWriteErrorScope Scope([&Message](const std::string& M) { Message = M; });
      Refused = !TIniFile(File).WriteString("S", "K", std::string(1000, 'n'));
    }
    ::setrlimit(RLIMIT_FSIZE, &Old);
    std::signal(SIGXFSZ, OldSignal);
    return Refused && Message == "In " + File + " kann nicht geschrieben werden";
  }));
  EXPECT_EQ(Get(File), Before);
  ::chmod(Folder.c_str(), 0755);
}

TEST_F(IniRefusalTest, WriteFailingHalfWayNeverTruncatesTheFile)
{
  // The file may grow no further than its present size: the new content cannot be written.
  const std::string Before = "[S]\r\nK=old\r\n" + std::string(4096, ';') + "\r\n";
  Put(Path(), Before);
  struct rlimit Old;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &Old), 0);
  auto* OldSignal = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit Small = Old;
  Small.rlim_cur = 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &Small), 0);
  ExpectRefused(Path());
  ::setrlimit(RLIMIT_FSIZE, &Old);
  std::signal(SIGXFSZ, OldSignal);
  EXPECT_EQ(Get(Path()), Before);
  EXPECT_EQ(Listing(), std::vector<std::string>{"test.ini"});
}

TEST_F(IniFileTest, WriteKeepsThePermissionsAndTheOwnerOfTheFile)
{
  Put(Path(), "[S]\r\nK=1\r\n");
  ASSERT_EQ(::chmod(Path().c_str(), 0640), 0);
  // Run by the superuser, the write must leave a user's file to that user.
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(Path().c_str(), 65534, 65534), 0);
  }
  struct stat Before;
  ASSERT_EQ(::stat(Path().c_str(), &Before), 0);
  ASSERT_TRUE(TIniFile(Path()).WriteString("S", "K", "2"));
  struct stat St;
  ASSERT_EQ(::stat(Path().c_str(), &St), 0);
  EXPECT_EQ(St.st_mode & 07777, 0640u);
  EXPECT_EQ(St.st_uid, Before.st_uid);
  EXPECT_EQ(St.st_gid, Before.st_gid);
  EXPECT_EQ(Get(Path()), "[S]\r\nK=2\r\n");
}

} // namespace
