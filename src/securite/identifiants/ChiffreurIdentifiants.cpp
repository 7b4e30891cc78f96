#include "securite/identifiants/ChiffreurIdentifiants.h"

#include "noyau/texte/Chaine.h"
#include "noyau/ConstantesPartagees.h"
#include "securite/chiffrement/Chiffreur.h"
#include "securite/identifiants/Effacement.h"
#include "securite/chiffrement/FabriqueChiffreurs.h"
#include "securite/identifiants/Type_LoginOffusque.h"
#include "securite/identifiants/Type_MotDePasseOffusque.h"

IRef<IChiffreur> CreerChiffreurIdentifiants(const TypeLoginOffusque& ALogin,
                                            const TypeMotDePasseOffusque& AMotDePasse) {
  String login = ALogin.EnClair();
  const TChaineEffacee effacementLogin(login);
  String normalise = NormaliserPourComparaison(login, ALogin.ModeComparaison, true);
  const TChaineEffacee effacementNormalise(normalise);
  String motDePasse = AMotDePasse.EnClair();
  const TChaineEffacee effacementMotDePasse(motDePasse);

  String texte;
  const TChaineEffacee effacementTexte(texte);
  texte.reserve(normalise.size() + motDePasse.size() + 3);
  texte.append(QChar(MarqueurChiffreurIdentifiants))
      .append(normalise)
      .append(QChar(SeparateurChiffreurIdentifiants))
      .append(motDePasse)
      .append(QChar(MarqueurChiffreurIdentifiants));
  return CreerChiffreurDepuisTexte(texte);
}
