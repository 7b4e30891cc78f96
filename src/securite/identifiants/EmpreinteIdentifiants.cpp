#include "securite/identifiants/EmpreinteIdentifiants.h"

#include "noyau/ConstantesPartagees.h"
#include "noyau/texte/Chaine.h"
#include "noyau/texte/Hexa.h"
#include "securite/chiffrement/Effacement.h"
#include "securite/chiffrement/Hachage.h"
#include "securite/identifiants/OffuscationMemoire.h"
#include "securite/identifiants/Type_LoginOffusque.h"
#include "securite/identifiants/Type_MotDePasseOffusque.h"

namespace {

// Shared by logins and passwords: changing these options changes every login fingerprint and every
// normalised derivation.
constexpr TOptionsComparaison OptionsNormalisation{TOptionComparaison::IgnorerCasse,
                                                   TOptionComparaison::IgnorerAccents};

String Normaliser(const String& ATexte) { return NormaliserPourComparaison(ATexte, OptionsNormalisation, true); }

}  // namespace

TBytes EmpreinteLogin(const TypeLoginOffusque& ALogin) {
  String Login = ALogin.EnClair();
  const TChaineEffacee EffacementLogin(Login);
  String Normalise = Normaliser(Login);
  const TChaineEffacee EffacementNormalise(Normalise);
  String Texte;
  const TChaineEffacee EffacementTexte(Texte);
  // Room for both markers, so that no append reallocates and leaves a clear copy behind.
  Texte.reserve(Normalise.size() + 2);
  Texte.append(QChar(MarqueurEmpreinteLogin)).append(Normalise).append(QChar(MarqueurEmpreinteLogin));
  TBytes Condensat = HacherSha256Chaine(Texte);
  const TOctetsEffaces EffacementCondensat(Condensat);
  return Offusquer(Condensat);
}

TypeMotDePasseOffusque DeriverMotDePasse(const TypeMotDePasseOffusque& AMotDePasse, const TypeMotDePasseOffusque& AAlea,
                                         bool ANormaliser) {
  String MotDePasse = AMotDePasse.EnClair();
  const TChaineEffacee EffacementMotDePasse(MotDePasse);
  if (ANormaliser) {
    String Normalise = Normaliser(MotDePasse);
    // Wiped before the assignment, because the guard only covers what MotDePasse holds at the end.
    EffacerChaine(MotDePasse);
    MotDePasse = Normalise;
    EffacerChaine(Normalise);
  }
  String Alea = AAlea.EnClair();
  const TChaineEffacee EffacementAlea(Alea);
  String Texte;
  const TChaineEffacee EffacementTexte(Texte);
  Texte.reserve(Alea.size() + MotDePasse.size());
  // The order is part of the result: the second secret comes first, with no separator.
  Texte.append(Alea).append(MotDePasse);
  TBytes Condensat = HacherSha256Chaine(Texte);
  const TOctetsEffaces EffacementCondensat(Condensat);
  // The 32 bytes of the digest become 64 characters, which serve as the new password.
  String Hexa = TableauOctetsVersHexa(Condensat, true);
  const TChaineEffacee EffacementHexa(Hexa);
  return TypeMotDePasseOffusque::Create(Hexa);
}
