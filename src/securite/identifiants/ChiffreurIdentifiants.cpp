#include "securite/ChiffreurIdentifiants.h"

#include "noyau/Chaine.h"
#include "noyau/ConstantesPartagees.h"
#include "securite/Chiffreur.h"
#include "securite/Effacement.h"
#include "securite/FabriqueChiffreurs.h"
#include "securite/Type_LoginOffusque.h"
#include "securite/Type_MotDePasseOffusque.h"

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
