#pragma once
// The status record of every exchange with the unit. Callers declare one, pass it by
// reference and test the pair: (0, 0) is success.

#include <cstdint>
#include <string>

struct TRueckgabe
{
  int32_t Fehlergruppe = 0; // error group; 0 = success
  int32_t Fehlercode = 0;   // code within the group; 0 on success
  // The answer collected so far, or, when the answer went to a spool file, that file's
  // full name.
  std::string Antwort;
};

// A failure that leaves no answer (the line is gone, refused or reported an error): the pair
// is filled and the answer emptied.
inline void SetErrorStatus(TRueckgabe& Status, int32_t Group, int32_t Code)
{
  Status.Fehlergruppe = Group;
  Status.Fehlercode = Code;
  Status.Antwort.clear();
}
