/*
 * Keeps the machine's default proxy as three registry values: the access type as a little-endian
 * number, the two lists as UTF-16 text. Reading accepts a missing key or value, while another
 * error is raised under the name of the read or write operation. Writing stores the access type
 * first and stops at the first failure.
 */
#include "http/client/Type_InfoProxyHttp.h"

#include "http/client/ExceptionWinhttp.h"
#include "plateforme/Registre.h"

#include <QtEndian>

namespace {

constexpr QStringView NomLecture = u"WinHttpGetDefaultProxyConfiguration";
constexpr QStringView NomEcriture = u"WinHttpSetDefaultProxyConfiguration";

[[noreturn]] void Lever(int AErreur, QStringView AAppel) {
  throw EExceptionWinhttp(static_cast<Cardinal>(AErreur), AAppel.toString(), SysErrorMessage(AErreur));
}

// An absent value reads as empty or 0.
TValeurRegistre Lire(const TCleRegistre& ACle, QStringView ANom, TypeValeurRegistre AType) {
  TValeurRegistre Valeur;
  const int Erreur = ACle.LireValeur(ANom.toString(), Valeur);
  if (Erreur == ENOENT) return {};
  if (Erreur != 0) Lever(Erreur, NomLecture);
  // A value of the wrong type or size is raised as EBADMSG, so that it is not mistaken for an
  // absent one.
  if (Valeur.Type != AType || (AType == TypeValeurRegistre::REG_DWORD && Valeur.Donnees.size() != 4))
    Lever(EBADMSG, NomLecture);
  return Valeur;
}

String Texte(const TValeurRegistre& AValeur) {
  // Two bytes make one UTF-16 unit: 20 bytes give 10, and no data gives an empty text.
  return String(reinterpret_cast<const QChar*>(AValeur.Donnees.constData()), AValeur.Donnees.size() / 2);
}

void Ecrire(TCleRegistre& ACle, QStringView ANom, const TValeurRegistre& AValeur) {
  if (const int Erreur = ACle.EcrireValeur(ANom.toString(), AValeur)) Lever(Erreur, NomEcriture);
}

}  // namespace

TypeInfoProxyHttp TypeInfoProxyHttp::GetConfigProxyParDefaut() {
  // Starts from no proxy rather than the structure's own default, 0, which would refer back to
  // this very setting.
  TypeInfoProxyHttp Resultat{WINHTTP_ACCESS_TYPE_NO_PROXY, {}, {}};
  TCleRegistre Cle;
  const int Erreur = Cle.Ouvrir(TypeRucheRegistre::MachineLocale, CleConfigProxyParDefaut.toString(), false, false);
  if (Erreur == ENOENT) return Resultat;
  if (Erreur != 0) Lever(Erreur, NomLecture);
  const TValeurRegistre Genre = Lire(Cle, ValeurGenreConfigProxy, TypeValeurRegistre::REG_DWORD);
  // Lire has checked that a REG_DWORD holds exactly 4 bytes, so this read stays within the data.
  if (Genre.Type == TypeValeurRegistre::REG_DWORD)
    Resultat.GenreConfig = qFromLittleEndian<Cardinal>(Genre.Donnees.constData());
  Resultat.ServeurProxy = Texte(Lire(Cle, ValeurServeurProxy, TypeValeurRegistre::REG_SZ));
  Resultat.PasDeProxyPour = Texte(Lire(Cle, ValeurPasDeProxyPour, TypeValeurRegistre::REG_SZ));
  return Resultat;
}

void TypeInfoProxyHttp::SetConfigProxyParDefaut(const TypeInfoProxyHttp& AInfoProxy) {
  TCleRegistre Cle;
  if (const int Erreur = Cle.Ouvrir(TypeRucheRegistre::MachineLocale, CleConfigProxyParDefaut.toString(), true, true))
    Lever(Erreur, NomEcriture);
  TValeurRegistre Genre{TypeValeurRegistre::REG_DWORD, TBytes(4, '\0')};
  // Access type 3 is stored as the bytes 03 00 00 00 on any processor, which the reading side
  // converts back.
  qToLittleEndian(AInfoProxy.GenreConfig, Genre.Donnees.data());
  Ecrire(Cle, ValeurGenreConfigProxy, Genre);
  Ecrire(Cle, ValeurServeurProxy, TValeurRegistre::Chaine(AInfoProxy.ServeurProxy));
  Ecrire(Cle, ValeurPasDeProxyPour, TValeurRegistre::Chaine(AInfoProxy.PasDeProxyPour));
}
