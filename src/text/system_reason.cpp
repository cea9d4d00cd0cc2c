/*
 * Maps common errno values to fixed Polish texts for user messages and leaves the rest to the
 * standard library's generic category.
 */
#include "text/system_reason.h"

#include <cerrno>

namespace tarvek {

std::string SystemReasonText(int error) {
  switch (error) {
    case ENOENT:
      return "nie ma takiego pliku ani katalogu";
    case EACCES:
    // Both permission failures give the same text.
    case EPERM:
      return "brak uprawnień";
    case EISDIR:
      return "to jest katalog";
    case ENOTDIR:
      return "część ścieżki nie jest katalogiem";
    case ENOSPC:
      return "brak miejsca na dysku";
    case EROFS:
      return "system plików tylko do odczytu";
    case EEXIST:
      return "plik już istnieje";
    case ENAMETOOLONG:
      return "za długa nazwa pliku";
    case EXDEV:
      return "plik tymczasowy i docelowy są na różnych dyskach";
    case EIO:
      return "błąd wejścia/wyjścia";
    case EMFILE:
    case ENFILE:
      return "za dużo otwartych plików";
    case EBUSY:
      return "plik jest zajęty";
    case ETXTBSY:
      return "plik jest w użyciu";
    default:
      // Any value not listed gets the text std::generic_category gives it, which comes from the
      // system's C library.
      return std::generic_category().message(error);
  }
}

}  // namespace tarvek
