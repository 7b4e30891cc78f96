/*
 * Joins the login and the password into one delimited text and derives the channel's cipher from
 * it, with a guard on each clear copy.
 */
#include "securite/identifiants/ChiffreurIdentifiants.h"

#include "noyau/ConstantesPartagees.h"
#include "noyau/texte/Chaine.h"
#include "securite/chiffrement/Chiffreur.h"
#include "securite/chiffrement/Effacement.h"
#include "securite/chiffrement/FabriqueChiffreurs.h"
#include "securite/identifiants/Type_LoginOffusque.h"
#include "securite/identifiants/Type_MotDePasseOffusque.h"

IRef<IChiffreur> CreerChiffreurIdentifiants(const TypeLoginOffusque& ALogin,
                                            const TypeMotDePasseOffusque& AMotDePasse) {
  String Login = ALogin.EnClair();
  const TChaineEffacee EffacementLogin(Login);
  String Normalise = NormaliserPourComparaison(Login, ALogin.ModeComparaison, true);
  const TChaineEffacee EffacementNormalise(Normalise);
  // Unlike the login, the password is used exactly as typed.
  String MotDePasse = AMotDePasse.EnClair();
  const TChaineEffacee EffacementMotDePasse(MotDePasse);

  String Texte;
  const TChaineEffacee EffacementTexte(Texte);
  // The 3 counts the two markers and the separator. With the full length reserved, the appends do
  // not reallocate, which would leave pieces of the password in freed memory.
  Texte.reserve(Normalise.size() + MotDePasse.size() + 3);
  Texte.append(QChar(MarqueurChiffreurIdentifiants))
      .append(Normalise)
      .append(QChar(SeparateurChiffreurIdentifiants))
      .append(MotDePasse)
      .append(QChar(MarqueurChiffreurIdentifiants));
  return CreerChiffreurDepuisTexte(Texte);
}
