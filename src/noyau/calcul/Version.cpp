/*
 * Reads version numbers from text, from bytes or from an executable, and writes them back as text
 * or bytes. A module is resolved to its file, whose bytes are searched for the first valid marker;
 * trailing zeros are then removed. Versions built in other ways keep their zeros, which matters
 * because a shorter version sorts before a longer one that it begins. Unreadable files and missing
 * markers end in the same exception, with code 0 when no system call failed.
 */
#include "noyau/calcul/Version.h"

#include "noyau/conteneurs/Comparaisons.h"
#include "plateforme/Exceptions.h"

#include <QByteArrayView>
#include <QFile>

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>

#include <algorithm>
#include <cerrno>
#include <optional>

namespace {

// Nine digits give at most 999999999, which fits in 32 bits; ten might not.
constexpr qsizetype ChiffresMaxParNombre = 9;
constexpr qsizetype NombresMaxMarqueur = 4;
constexpr Cardinal NombreMaxMarqueur = 0xFFFF;

bool EstChiffre(char16_t C) { return C >= u'0' && C <= u'9'; }

// The version after a marker: one to four dot-separated numbers, ended by anything but a digit or a dot.
std::optional<QList<Cardinal>> LireNumerosMarqueur(QByteArrayView ATexte) {
  QList<Cardinal> Numeros;
  qsizetype I = 0;
  while (true) {
    const qsizetype Debut = I;
    Cardinal Nombre = 0;
    // The loop stops as soon as the limit is passed, so Nombre never exceeds 655359 and cannot
    // overflow.
    while (I < ATexte.size() && EstChiffre(char16_t(ATexte[I])) && Nombre <= NombreMaxMarqueur)
      Nombre = Nombre * 10 + Cardinal(ATexte[I++] - '0');
    // Refuses an empty number ("1..2" or a final dot), one above 65535, and a fifth number. The
    // whole marker is then rejected, not cut short.
    if (I == Debut || Nombre > NombreMaxMarqueur || Numeros.size() == NombresMaxMarqueur) return std::nullopt;
    Numeros.append(Nombre);
    if (I == ATexte.size() || ATexte[I] != '.') break;
    ++I;
  }
  if (I < ATexte.size() && EstChiffre(char16_t(ATexte[I]))) return std::nullopt;
  return Numeros;
}

// A marker without a valid version, such as the bare constant compiled into a program, is skipped
// and the search resumes one byte further on.
std::optional<QList<Cardinal>> ChercherMarqueur(QByteArrayView AContenu) {
  const QByteArrayView Marqueur(MarqueurVersion);
  for (qsizetype Position = AContenu.indexOf(Marqueur); Position >= 0;
       Position = AContenu.indexOf(Marqueur, Position + 1)) {
    if (auto Numeros = LireNumerosMarqueur(AContenu.sliced(Position + Marqueur.size()))) return Numeros;
  }
  return std::nullopt;
}

[[noreturn]] void ErreurLectureVersion(const String& ANomFichier, const String& AMessage, int ACode) {
  throw Exception(Version_RS_ErreurLectureVersion_SDS, {ANomFichier, AMessage, ACode});
}

}  // namespace

TypeVersion TypeVersion::Create(std::initializer_list<Cardinal> ANumeros) { return {QList<Cardinal>(ANumeros)}; }

TypeVersion TypeVersion::CreerDepuisTableau(const QList<Cardinal>& ANumeros) { return {ANumeros}; }

QList<Cardinal> TypeVersion::GetNumeros(Integer ANombre, bool AExact) const {
  if (ANombre <= 0) return {};
  // first() needs a count within the list, hence the min. With {1,2} and ANombre 4, the exact form
  // then pads to {1,2,0,0}.
  QList<Cardinal> Resultat = Numeros.first(std::min<qsizetype>(ANombre, Numeros.size()));
  if (AExact) Resultat.resize(ANombre, 0);
  return Resultat;
}

// value() also answers 0 for a negative position.
Cardinal TypeVersion::GetNumero(Integer APosition) const { return Numeros.value(APosition, 0); }

Cardinal TypeVersion::GetMajeur() const { return GetNumero(0); }

// The result has two numbers even for a shorter version: {8,513} gives {8,2}, and {8} gives {8,0}.
TypeVersion TypeVersion::GetVersionMajeure() const { return Create({GetNumero(0), GetNumero(1) >> 8}); }

bool TypeVersion::EstVersionSpeciale() const { return Numeros.size() == 4 && Numeros[3] > 127; }

// Only the end is trimmed: {1,0,2,0,0} becomes {1,0,2}, and a list of zeros becomes empty.
void TypeVersion::SupprimerZerosFinaux(QList<Cardinal>& ANumeros) {
  qsizetype Taille = ANumeros.size();
  while (Taille > 0 && ANumeros[Taille - 1] == 0)
    --Taille;
  ANumeros.resize(Taille);
}

String TypeVersion::VersChaine(const String& ASeparateur, Integer APremier) const {
  String Resultat;
  // A negative APremier counts as 0; one past the end gives an empty text. The separator is left
  // out before the first number written, not before number 0.
  const qsizetype Debut = std::max<qsizetype>(APremier, 0);
  for (qsizetype I = Debut; I < Numeros.size(); ++I) {
    if (I > Debut) Resultat += ASeparateur;
    Resultat += QString::number(Numeros[I]);
  }
  return Resultat;
}

bool TypeVersion::TryParse(const String& ATexte, TypeVersion& AVersion) {
  // Emptied at once, and filled only at the end, so that a failure never leaves a partial version.
  // "v1.2-b3" gives {1,2,3}; a text without digits succeeds with the empty version.
  AVersion = TypeVersion();
  QList<Cardinal> Lus;
  qsizetype Chiffres = 0;
  for (const QChar C : ATexte) {
    if (!EstChiffre(C.unicode())) {
      Chiffres = 0;
      continue;
    }
    if (++Chiffres > ChiffresMaxParNombre) return false;
    if (Chiffres == 1) Lus.append(0);
    Lus.last() = Lus.last() * 10 + Cardinal(C.unicode() - u'0');
  }
  AVersion.Numeros = std::move(Lus);
  return true;
}

TBytes TypeVersion::VersOctets() const {
  if (Numeros.isEmpty()) return {};
  // The first number must stay below 255 because a first byte of 255 announces the long form.
  // Later numbers may be 255: {1,255} takes two bytes, {255,1} takes nine.
  const bool Court = Numeros[0] < 255 &&
                     std::all_of(Numeros.cbegin() + 1, Numeros.cend(), [](Cardinal N) { return N <= 255; });
  TBytes Octets;
  if (Court) {
    Octets.reserve(Numeros.size());
    for (const Cardinal N : Numeros)
      Octets.append(char(N));
    return Octets;
  }
  Octets.reserve(1 + 4 * Numeros.size());
  Octets.append(char(255));
  // 300 is written as 0, 0, 1, 44: the cast to char keeps the low 8 bits of each shift.
  for (const Cardinal N : Numeros)
    for (int Decalage = 24; Decalage >= 0; Decalage -= 8)
      Octets.append(char(N >> Decalage));
  return Octets;
}

TypeVersion TypeVersion::CreerDepuisOctets(const TBytes& AOctets) {
  TypeVersion Version;
  if (AOctets.isEmpty()) return Version;
  // char may be signed; without the unsigned char step, a byte of 200 would become a huge number.
  const auto Octet = [&AOctets](qsizetype I) { return Cardinal(static_cast<unsigned char>(AOctets[I])); };
  if (Octet(0) != 255) {
    Version.Numeros.reserve(AOctets.size());
    for (qsizetype I = 0; I < AOctets.size(); ++I)
      Version.Numeros.append(Octet(I));
    return Version;
  }
  // A lone 255 passes this test and gives the empty version.
  if ((AOctets.size() - 1) % 4 != 0) throw Exception(Version_RS_NumerosInvalides);
  Version.Numeros.reserve((AOctets.size() - 1) / 4);
  for (qsizetype I = 1; I < AOctets.size(); I += 4)
    Version.Numeros.append(Octet(I) << 24 | Octet(I + 1) << 16 | Octet(I + 2) << 8 | Octet(I + 3));
  return Version;
}

TypeVersion TypeVersion::DepuisFichier(const String& ANomFichier) {
  const int Descripteur = ::open(QFile::encodeName(ANomFichier).constData(), O_RDONLY | O_CLOEXEC);
  if (Descripteur < 0) {
    // errno is saved before the calls that build the message can change it.
    const int Code = errno;
    ErreurLectureVersion(ANomFichier, SysErrorMessage(Code), Code);
  }
  QFile Fichier;
  // AutoCloseHandle gives the descriptor to Fichier, which closes it on every way out, exceptions
  // included.
  Fichier.open(Descripteur, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
  // Mapping avoids copying large executables; files that cannot be mapped are read.
  QByteArray Lu;
  // Contenu owns nothing: it points into the mapping, which lasts as long as Fichier is open, or
  // into Lu. Both must outlive the search.
  QByteArrayView Contenu;
  if (const uchar* Projection = Fichier.size() > 0 ? Fichier.map(0, Fichier.size()) : nullptr) {
    Contenu = QByteArrayView(Projection, Fichier.size());
  } else {
    Lu = Fichier.readAll();
    Contenu = Lu;
  }
  std::optional<QList<Cardinal>> Numeros = ChercherMarqueur(Contenu);
  if (!Numeros) ErreurLectureVersion(ANomFichier, Version_RS_VersionAbsente, 0);
  SupprimerZerosFinaux(*Numeros);
  return {*Numeros};
}

// The dynamic loader's link map gives the path under which the module was loaded.
TypeVersion TypeVersion::DepuisModule(void* AModule) {
  link_map* Lien = nullptr;
  if (AModule == nullptr || dlinfo(AModule, RTLD_DI_LINKMAP, &Lien) != 0 || Lien == nullptr)
    ErreurLectureVersion(Format(u"module %p"_s, {static_cast<const void*>(AModule)}), Version_RS_ModuleInconnu, 0);
  // The main program's entry has an empty name.
  const String Nom = (Lien->l_name && *Lien->l_name) ? String::fromLocal8Bit(Lien->l_name) : u"/proc/self/exe"_s;
  return DepuisFichier(Nom);
}

Integer TypeVersion::Comparer(const TypeVersion& AAutre) const {
  Integer Resultat;
  ComparerTableauxCardinaux(Numeros, AAutre.Numeros, Resultat);
  return Resultat;
}
