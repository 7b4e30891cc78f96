#include "securite/identifiants/OffuscationMemoire.h"

#include "noyau/calcul/GenerateurPseudoAleatoire.h"
#include "plateforme/Exceptions.h"
#include "securite/identifiants/Effacement.h"
#include "securite/chiffrement/OctetsAleatoires.h"

namespace {

constexpr Integer TailleSel = 4;
constexpr Integer TailleBloc = 16;

// XORs the ALongueur bytes at ADonnees with the keystream keyed by the salt at ASel.
void Masquer(const char* ASel, char* ADonnees, Integer ALongueur) {
  TBytes flux = GenererOctetsPseudoAleatoires(ASel, TailleSel, ALongueur);
  for (Integer i = 0; i < ALongueur; ++i)
    ADonnees[i] = static_cast<char>(ADonnees[i] ^ flux[i]);
  EffacerOctets(flux);
}

} // namespace

TBytes Offusquer(const TBytes& AClair) {
  const auto longueur = static_cast<Integer>(AClair.size());
  const Integer charge = (longueur | (TailleBloc - 1)) + 1;
  const Integer remplissage = charge - longueur;

  TBytes resultat(TailleSel + charge, static_cast<char>(remplissage));
  GenererOctetsAleatoires(resultat.data(), TailleSel);
  std::copy(AClair.cbegin(), AClair.cend(), resultat.begin() + TailleSel);
  Masquer(resultat.constData(), resultat.data() + TailleSel, charge);
  return resultat;
}

bool TryDesoffusquer(const TBytes& AOffusque, TBytes& AClair) {
  EffacerOctets(AClair);
  const auto charge = static_cast<Integer>(AOffusque.size()) - TailleSel;
  if (charge <= 0 || charge % TailleBloc != 0)
    return false;

  AClair = AOffusque.sliced(TailleSel);
  Masquer(AOffusque.constData(), AClair.data(), charge);
  const auto remplissage = static_cast<Byte>(AClair.back());
  bool valide = remplissage >= 1 && remplissage <= TailleBloc;
  for (Integer i = charge - remplissage; valide && i < charge; ++i)
    valide = static_cast<Byte>(AClair[i]) == remplissage;
  if (!valide) {
    EffacerOctets(AClair);
    return false;
  }
  AClair.truncate(charge - remplissage);
  return true;
}

TBytes DesoffusquerOctets(const TBytes& AOffusque) {
  TBytes clair;
  if (!TryDesoffusquer(AOffusque, clair))
    throw Exception(OffuscationMemoire_RS_ErreurDesoffuscation);
  return clair;
}

TBytes OffusquerChaine(const String& AClair) {
  TBytes octets = AClair.toUtf8();
  const TOctetsEffaces effacement(octets);
  return Offusquer(octets);
}

bool TryDesoffusquerChaine(const TBytes& AOffusque, String& AClair) {
  EffacerChaine(AClair);
  TBytes octets;
  const TOctetsEffaces effacement(octets);
  if (!TryDesoffusquer(AOffusque, octets))
    return false;
  AClair = QString::fromUtf8(octets);
  return true;
}

String DesoffusquerChaine(const TBytes& AOffusque) {
  String clair;
  if (!TryDesoffusquerChaine(AOffusque, clair))
    throw Exception(OffuscationMemoire_RS_ErreurDesoffuscation);
  return clair;
}

int ComparerOffusques(const TBytes& A, const TBytes& B, TOptionsComparaison AOptions) {
  if (A == B)
    return 0;
  String gauche = DesoffusquerChaine(A);
  const TChaineEffacee effacementGauche(gauche);
  String droite = DesoffusquerChaine(B);
  const TChaineEffacee effacementDroite(droite);
  return TServiceLocale::Comparer(gauche, droite, AOptions);
}
