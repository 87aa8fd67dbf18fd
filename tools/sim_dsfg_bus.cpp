/*
 * Answers the simulated DSfG bus, but only over TCP/IP and only after any required login. The
 * telegram "T" switches the session bus-transparent with no answer. From then on, SimDSfGBus
 * passes every telegram to BusRequest, which checks the request's fields and answers as
 * TSimKnobs::BusAnswer selects. Before the switch, only "YWT" on an empty bus is answered here;
 * every other telegram returns false and is left for the caller.
 */
#include "tools/sim_dsfg_bus.h"

#include "foundation/control_chars.h"
#include "link/answer_checks.h"

#include <vector>

namespace
{
// The field separator that ends a DSfG telegram's data.
constexpr char FS = '\x1C';

// The result always has at least one field. "a<US>b" gives {"a", "b"}, and a trailing US gives an
// empty last field.
std::vector<std::string> SplitAtUS(const std::string& AText)
{
  std::vector<std::string> Fields(1);
  for (char C : AText)
    if (C == US)
      Fields.emplace_back();
    else
      Fields.back() += C;
  return Fields;
}

TSimReply Bytes(const std::string& AText)
{
  // Unlike SimFrame, the text is returned unframed, exactly as it goes out on the bus.
  return {TSimReply::Answer, AText};
}

// The participant's answer: its letter as sender, the requester as receiver, the data and
// the block check, as a DSfG answer telegram is built.
std::string AnswerTelegram(char AParticipant, char ARequester)
{
  // The fields are fixed except for the sender and receiver letters. The block check covers
  // everything from STX through ETX, starting from 0.
  std::string T = std::string(1, STX) + AParticipant;
  for (const char* Field : {"255", "1", "1", "1"})
    T += std::string(1, US) + Field;
  T += std::string(1, US) + ARequester;
  for (const char* Field : {"A", "J", "M", "1", "aba=1"})
    T += std::string(1, US) + Field;
  T += std::string(1, FS) + ETX;
  return T + ByteToCheckChars(CalcBlockCheck(0, T));
}

TSimReply BusRequest(const std::string& AInner, const std::string& AParticipants, const TSimKnobs& AKnobs)
{
  // Any field count other than 11, a receiver or sender longer than one letter, or data not ending
  // in FS gives ENQ.
  const std::vector<std::string> Fields = SplitAtUS(AInner);
  // Receiver, "255", three "1", sender, "A", "J", "M", "1", data FS.
  if (Fields.size() != 11 || Fields[0].size() != 1 || Fields[1] != "255" || Fields[5].size() != 1 ||
      Fields[10].empty() || Fields[10].back() != FS)
    return Bytes(std::string(1, ENQ));
  const char Receiver = Fields[0][0];
  // An empty bus, or a receiver letter not among the participants, gives CAN before the answer
  // knob is consulted.
  if (AKnobs.BusEmpty || AParticipants.find(Receiver) == std::string::npos)
    return Bytes(std::string(1, CAN));
  switch (AKnobs.BusAnswer)
  {
  case TSimBusAnswer::Long: return Bytes(AnswerTelegram(Receiver, Fields[5][0]));
  case TSimBusAnswer::Enq: return Bytes(std::string(1, ENQ));
  case TSimBusAnswer::Can: return Bytes(std::string(1, CAN));
  case TSimBusAnswer::Nak: return Bytes(std::string(1, NAK));
  case TSimBusAnswer::Bang: return Bytes(std::string(1, STX) + "!" + ETX);
  case TSimBusAnswer::Ten: return Bytes(std::string(1, STX) + "12345678" + ETX);
  // An empty reply means the bus gives no answer to this request.
  case TSimBusAnswer::Silent: return {};
  }
  return {};
}
} // namespace

bool SimDSfGBus(const std::string& Inner, const std::string& Participants, TSimSession& Session,
                const TSimKnobs& Knobs, TSimReply& Reply)
{
  if (Session.Route != TSimRoute::Tcp || (Knobs.RequireLogin && !Session.LoggedIn))
    return false;
  // Nothing here clears BusTransparent; once it is set, this session never reaches the "T" and
  // "YWT" checks again.
  if (Session.BusTransparent)
  {
    Reply = BusRequest(Inner, Participants, Knobs);
    return true;
  }
  if (Inner == "T")
  {
    // Switched; the unit itself says nothing more.
    Session.BusTransparent = true;
    Reply = {};
    return true;
  }
  if (Inner == "YWT" && Knobs.BusEmpty)
  {
    Reply = {TSimReply::Answer, SimFrame("T")};
    return true;
  }
  return false;
}
