/*
 * Assembles a DSfG request telegram from fixed header fields, the receiver, the sender and the
 * data, then appends two printable block-check characters. The check is computed over the finished
 * text through ETX, so DSfGTelegramWithBlockCheck builds first and checks second.
 */
#include "device/dsfg_telegram.h"

#include "link/answer_checks.h"

namespace
{
constexpr char STX = '\x02';
constexpr char ETX = '\x03';
constexpr char FS = '\x1C';
constexpr char US = '\x1F';
} // namespace

void BuildDSfGTelegram(char ASender, char AReceiver, const std::string& AData, std::string& ATelegram)
{
  ATelegram.clear();
  // The fixed part is 25 characters (STX, receiver, eight header fields with their US, sender, the
  // US before the data, FS, ETX), so 32 spare covers it in one allocation.
  ATelegram.reserve(AData.size() + 32);
  ATelegram += STX;
  ATelegram += AReceiver;
  for (const char* Field : {"255", "1", "1", "1"})
  {
    ATelegram += US;
    ATelegram += Field;
  }
  ATelegram += US;
  ATelegram += ASender;
  for (const char* Field : {"A", "J", "M", "1"})
  {
    ATelegram += US;
    ATelegram += Field;
  }
  ATelegram += US;
  ATelegram += AData;
  ATelegram += FS;
  ATelegram += ETX;
}

std::string DSfGBlockCheckChars(const std::string& ATelegram)
{
  // CalcBlockCheck skips the STX itself, so the whole telegram can be handed over.
  return ByteToCheckChars(CalcBlockCheck(0, ATelegram));
}

std::string DSfGTelegramWithBlockCheck(char ASender, char AReceiver, const std::string& AData)
{
  std::string Telegram;
  BuildDSfGTelegram(ASender, AReceiver, AData, Telegram);
  return Telegram + DSfGBlockCheckChars(Telegram);
}
