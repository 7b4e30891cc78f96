#include "securite/identifiants/EmpreinteIdentifiants.h"

#include "noyau/texte/Chaine.h"
#include "noyau/ConstantesPartagees.h"
#include "noyau/texte/Hexa.h"
#include "securite/identifiants/Effacement.h"
#include "securite/chiffrement/Hachage.h"
#include "securite/identifiants/OffuscationMemoire.h"
#include "securite/identifiants/Type_LoginOffusque.h"
#include "securite/identifiants/Type_MotDePasseOffusque.h"

namespace {

constexpr TOptionsComparaison OptionsNormalisation{TOptionComparaison::IgnorerCasse,
                                                   TOptionComparaison::IgnorerAccents};

String Normaliser(const String& ATexte) { return NormaliserPourComparaison(ATexte, OptionsNormalisation, true); }

} // namespace

TBytes EmpreinteLogin(const TypeLoginOffusque& ALogin) {
  String login = ALogin.EnClair();
  const TChaineEffacee effacementLogin(login);
  String normalise = Normaliser(login);
  const TChaineEffacee effacementNormalise(normalise);
  String texte;
  const TChaineEffacee effacementTexte(texte);
  texte.reserve(normalise.size() + 2);
  texte.append(QChar(MarqueurEmpreinteLogin)).append(normalise).append(QChar(MarqueurEmpreinteLogin));
  TBytes condensat = HacherSha256Chaine(texte);
  const TOctetsEffaces effacementCondensat(condensat);
  return Offusquer(condensat);
}

TypeMotDePasseOffusque DeriverMotDePasse(const TypeMotDePasseOffusque& AMotDePasse, const TypeMotDePasseOffusque& AAlea,
                                         bool ANormaliser) {
  String motDePasse = AMotDePasse.EnClair();
  const TChaineEffacee effacementMotDePasse(motDePasse);
  if (ANormaliser) {
    String normalise = Normaliser(motDePasse);
    EffacerChaine(motDePasse);
    motDePasse = normalise;
    EffacerChaine(normalise);
  }
  String alea = AAlea.EnClair();
  const TChaineEffacee effacementAlea(alea);
  String texte;
  const TChaineEffacee effacementTexte(texte);
  texte.reserve(alea.size() + motDePasse.size());
  texte.append(alea).append(motDePasse);
  TBytes condensat = HacherSha256Chaine(texte);
  const TOctetsEffaces effacementCondensat(condensat);
  String hexa = TableauOctetsVersHexa(condensat, true);
  const TChaineEffacee effacementHexa(hexa);
  return TypeMotDePasseOffusque::Create(hexa);
}
