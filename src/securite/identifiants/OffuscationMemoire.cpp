/*
 * Masks and unmasks byte arrays and texts by XOR with a salted keystream. Offusquer pads, salts
 * and masks; TryDesoffusquer undoes this and checks the padding, and the text functions go through
 * these two with UTF-8 in between. The raising variants wrap the Try ones, so damage is detected
 * in one place. Temporary clear copies are handed to the erasing helpers.
 */
#include "securite/identifiants/OffuscationMemoire.h"

#include "noyau/calcul/GenerateurPseudoAleatoire.h"
#include "plateforme/Exceptions.h"
#include "securite/chiffrement/Effacement.h"
#include "securite/chiffrement/OctetsAleatoires.h"

namespace {

constexpr Integer TailleSel = 4;
constexpr Integer TailleBloc = 16;

// XORs the ALongueur bytes at ADonnees with the keystream keyed by the salt at ASel.
void Masquer(const char* ASel, char* ADonnees, Integer ALongueur) {
  // The same salt and length give the same stream, so a second pass restores the bytes.
  TBytes Flux = GenererOctetsPseudoAleatoires(ASel, TailleSel, ALongueur);
  for (Integer I = 0; I < ALongueur; ++I)
    ADonnees[I] = static_cast<char>(ADonnees[I] ^ Flux[I]);
  EffacerOctets(Flux);
}

}  // namespace

TBytes Offusquer(const TBytes& AClair) {
  const auto Longueur = static_cast<Integer>(AClair.size());
  // Rounds up to a multiple of 16 strictly above the length, so there is at least one pad byte: 5
  // gives 16 (pad 11), 16 gives 32 (pad 16), 0 gives 16.
  const Integer Charge = (Longueur | (TailleBloc - 1)) + 1;
  const Integer Remplissage = Charge - Longueur;

  // Fills everything with the pad count; the salt and the clear bytes then overwrite all but the
  // tail.
  TBytes Resultat(TailleSel + Charge, static_cast<char>(Remplissage));
  GenererOctetsAleatoires(Resultat.data(), TailleSel);
  std::copy(AClair.cbegin(), AClair.cend(), Resultat.begin() + TailleSel);
  Masquer(Resultat.constData(), Resultat.data() + TailleSel, Charge);
  return Resultat;
}

bool TryDesoffusquer(const TBytes& AOffusque, TBytes& AClair) {
  EffacerOctets(AClair);
  const auto Charge = static_cast<Integer>(AOffusque.size()) - TailleSel;
  // The smallest valid value is 20 bytes, the salt and one block, even for an empty clear value.
  if (Charge <= 0 || Charge % TailleBloc != 0) return false;

  AClair = AOffusque.sliced(TailleSel);
  Masquer(AOffusque.constData(), AClair.data(), Charge);
  const auto Remplissage = static_cast<Byte>(AClair.back());
  bool Valide = Remplissage >= 1 && Remplissage <= TailleBloc;
  // With a last byte of 11, the last 11 bytes must all be 11.
  for (Integer I = Charge - Remplissage; Valide && I < Charge; ++I)
    Valide = static_cast<Byte>(AClair[I]) == Remplissage;
  if (!Valide) {
    EffacerOctets(AClair);
    return false;
  }
  AClair.truncate(Charge - Remplissage);
  return true;
}

TBytes DesoffusquerOctets(const TBytes& AOffusque) {
  TBytes Clair;
  if (!TryDesoffusquer(AOffusque, Clair)) throw Exception(OffuscationMemoire_RS_ErreurDesoffuscation);
  return Clair;
}

TBytes OffusquerChaine(const String& AClair) {
  TBytes Octets = AClair.toUtf8();
  const TOctetsEffaces Effacement(Octets);
  return Offusquer(Octets);
}

bool TryDesoffusquerChaine(const TBytes& AOffusque, String& AClair) {
  EffacerChaine(AClair);
  TBytes Octets;
  // Declared before the bytes are filled, so it covers the failing return as well.
  const TOctetsEffaces Effacement(Octets);
  if (!TryDesoffusquer(AOffusque, Octets)) return false;
  AClair = QString::fromUtf8(Octets);
  return true;
}

String DesoffusquerChaine(const TBytes& AOffusque) {
  String Clair;
  if (!TryDesoffusquerChaine(AOffusque, Clair)) throw Exception(OffuscationMemoire_RS_ErreurDesoffuscation);
  return Clair;
}

int ComparerOffusques(const TBytes& A, const TBytes& B, TOptionsComparaison AOptions) {
  if (A == B) return 0;
  String Gauche = DesoffusquerChaine(A);
  const TChaineEffacee EffacementGauche(Gauche);
  String Droite = DesoffusquerChaine(B);
  const TChaineEffacee EffacementDroite(Droite);
  return TServiceLocale::Comparer(Gauche, Droite, AOptions);
}
