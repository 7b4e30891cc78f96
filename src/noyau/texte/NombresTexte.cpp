/*
 * Formats integers with grouped digits and describes code addresses relative to the module that
 * holds them, including the address recorded by the exception being handled.
 */
#include "noyau/texte/NombresTexte.h"

#include "plateforme/Exceptions.h"
#include "plateforme/FormatSettings.h"
#include "plateforme/Nombres.h"

#include <dlfcn.h>

String EntierAvecSeparateurMilliers(Int64 AValeur) {
  const String Chiffres = QString::number(AValeur < 0 ? -AValeur : AValeur);
  const qsizetype NbChiffres = Chiffres.size();
  String Resultat;
  Resultat.reserve(NbChiffres + (NbChiffres - 1) / 3 + 1);
  if (AValeur < 0) Resultat += u'-';
  for (qsizetype I = 0; I < NbChiffres; ++I) {
    // A separator goes in when the digits left form whole groups: 1234567 gets one before index 1
    // (six left) and index 4 (three left).
    if (I > 0 && (NbChiffres - I) % 3 == 0) Resultat += FormatSettings.ThousandSeparator;
    Resultat += Chiffres[I];
  }
  return Resultat;
}

String AdresseEnHexa(UInt64 AAdresse) { return IntToHex(Int64(AAdresse), 16); }

String DescriptionAdresseCode(UInt64 AAdresse, bool AHexaSinon) {
  Dl_info Infos;
  if (dladdr(reinterpret_cast<const void*>(AAdresse), &Infos) == 0 || Infos.dli_fname == nullptr ||
      Infos.dli_fbase == nullptr)
    return AHexaSinon ? AdresseEnHexa(AAdresse) : String();
  const String Fichier = String::fromLocal8Bit(Infos.dli_fname);
  // Subtracting the load base makes the offset independent of where the module was mapped in this
  // run.
  const UInt64 Decalage = AAdresse - reinterpret_cast<UInt64>(Infos.dli_fbase);
  return Fichier.mid(Fichier.lastIndexOf(u'/') + 1) + u'+' + IntToHex(Int64(Decalage), 1);
}

String DescriptionAdresseException() {
  const std::exception_ptr EnCours = std::current_exception();
  if (!EnCours) return {};
  try {
    // Rethrown only to recover its type; both handlers stay inside this function, so nothing
    // escapes to the caller.
    std::rethrow_exception(EnCours);
  } catch (const Exception& E) {
    return DescriptionAdresseCode(E.AdresseLevee(), true);
  } catch (...) {
  }
  return {};
}
