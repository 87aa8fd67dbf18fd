/*
 * Builds the write lists from the parameter-number map: each entry pairs a control name with the
 * unit's parameter number and, where the text needs it, a formatter. NetworkWriteFields adds the
 * network and GPRS groups only as AGroups asks and always appends the bus address, baud rate and
 * passwords; NATInterfaceWriteFields is a fixed list of five.
 */
#include "ui/shared/write_field_lists.h"

#include "device/param_nr_map.h"
#include "ui/shared/field_formats.h"

#include <utility>

namespace
{
// Binds the field width into a formatter, so Port(4) and Port(5) pass 4 or 5 to PortValue for each
// text.
TFieldWrite::TFormat Port(int AWidth)
{
  return [AWidth](const std::string& AText) { return PortValue(AText, AWidth); };
}
} // namespace

std::vector<TFieldWrite> NetworkWriteFields(const TParamNrMap& ANr, const TNetworkWriteGroups& AGroups,
                                            TFieldWrite::TFormat AGPRSModus, TFieldWrite::TFormat ADSfGBaudRate)
{
  std::vector<TFieldWrite> Fields;
  if (AGroups.Netzwerk)
  {
    Fields.emplace_back("EIPAdr", ANr.IPAdr);
    Fields.emplace_back("ESubNetMask", ANr.Subnet);
    Fields.emplace_back("EGateWay", ANr.Gateway);
    Fields.emplace_back("EServerAdr", ANr.ServerAdr);
    Fields.emplace_back("EDevPort", ANr.DevPort, Port(4));
    Fields.emplace_back("EIPTime", ANr.IPTim);
    if (AGroups.PortTime)
      Fields.emplace_back("ePortTime", ANr.NTPPort, Port(5));
  }
  if (AGroups.GPRS)
  {
    Fields.emplace_back("cbModusGPRS", ANr.GPRSModus, std::move(AGPRSModus));
    Fields.emplace_back("eAPNGPRS", ANr.GPRSAPN);
    Fields.emplace_back("ePasswortGPRS", ANr.GPRSPasswort);
    Fields.emplace_back("eUserGPRS", ANr.GPRSUser);
    Fields.emplace_back("eServerGPRS", ANr.GPRSServer);
    Fields.emplace_back("ePortGPRS", ANr.GPRSPort, Port(5));
    Fields.emplace_back("eTCPListenGPRS", ANr.GPRSTCPListen, TcpListenValue);
    Fields.emplace_back("ePIN", ANr.PIN);
    Fields.emplace_back("eAutoIP1GPRS", ANr.GPRSAutoIP1);
    Fields.emplace_back("eAutoIP2GPRS", ANr.GPRSAutoIP2);
    // With the network group also in view, IPTim and NTPPort are written twice, the GPRS fields'
    // values last.
    Fields.emplace_back("eIPTimeGPRS", ANr.IPTim);
    Fields.emplace_back("ePortTimeGPRS", ANr.NTPPort, Port(5));
  }
  Fields.emplace_back("EBusAdr", ANr.DSfGBusAdr);
  Fields.emplace_back("cbDSfGBaudRate", ANr.DSfGBaudRate, std::move(ADSfGBaudRate));
  // The four passwords share the PasswordValue formatter and are written in the order Pw1 to Pw4.
  for (const auto& [Name, Number] :
       {std::pair{"EPw1", ANr.Pw1}, std::pair{"EPW2", ANr.Pw2}, std::pair{"EPW3", ANr.Pw3}, std::pair{"EPW4", ANr.Pw4}})
    Fields.emplace_back(Name, Number, PasswordValue);
  return Fields;
}

std::vector<TFieldWrite> NATInterfaceWriteFields(const TParamNrMap& ANr)
{
  std::vector<TFieldWrite> Fields;
  Fields.emplace_back("eNATXP_IPAdr", ANr.XPIPAdr);
  Fields.emplace_back("eNATXP_NWMaske", ANr.XPNWMaske);
  Fields.emplace_back("eNATXP_Gateway", ANr.XPGateway);
  Fields.emplace_back("eNATXP_Port", ANr.XPPort, Port(5));
  Fields.emplace_back("eNATXP_Rings", ANr.XPRings);
  return Fields;
}
