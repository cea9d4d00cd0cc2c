// tarvek-cli signature: the signature of a password, as the settings file
// keeps it (Users/Signature), for setting or checking the lock by hand.
#include <ostream>

#include "command.h"
#include "config/password_signature.h"
#include "text/cp1250.h"

namespace tarvek::cli {

namespace {

int RunSignature(const std::vector<std::string>& args, CliStreams& io) {
  if (args.size() != 1) return Refuse(io, "signature: podaj dokładnie jeden tekst");
  std::string error;
  const auto bytes = Utf8ToCp1250(args[0], &error);
  if (!bytes) return Refuse(io, "signature: " + error);
  io.out << PasswordSignatureText(*bytes) << '\n';
  return kExitOk;
}

}  // namespace

extern const Command kSignatureCommand{
    "signature",
    "TEKST",
    "wypisuje podpis hasła aplikacji",
    "Wypisuje dziesiętnie podpis hasła TEKST (UTF-8, liczony na bajtach\n"
    "Windows-1250), czyli wartość klucza Signature sekcji [Users] pliku\n"
    "TARVEK.INI. Pusty tekst daje 0, czyli brak hasła. Tekst jest liczony\n"
    "dokładnie tak, jak podany; okno hasła usuwa odstępy z początku i końca\n"
    "i przyjmuje co najwyżej 16 znaków.\n",
    RunSignature,
};

}  // namespace tarvek::cli
