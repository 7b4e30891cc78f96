/*
 * Gives the test service answers that a caller can work out in advance, so that a value altered on
 * the way shows. The service methods defined here go through AvantReponse first, which applies the
 * configured delay and cut, then compute from their arguments alone or act through the functions
 * held in FServeur. The two serialisable classes each write a single integer and must read it back
 * the same way.
 */
#include "ServicesRelaisEssai.h"

#include "objets/serialisation/ExceptionSerialisable.h"
#include "objets/invocation/DeclarationsMetaInfosInvocation.h"

#include <QThread>

#include <algorithm>
#include <cmath>

void TValeurRelais::Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation) {
  AFormateur.EcrireInteger(FValeur);
}

void TValeurRelais::Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation) {
  FValeur = AFormateur.LireInteger();
}

void TBoiteRelais::Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation) {
  AFormateur.EcrireInteger(Contenu);
}

void TBoiteRelais::Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation) {
  Contenu = AFormateur.LireInteger();
}

// The delay runs before the cut, so with both set the connections drop only after the wait. Couper
// does not end the call: the method still computes its result.
void TServiceEssaiRelais::AvantReponse() {
  if (FServeur.Lenteur > 0) QThread::msleep(static_cast<unsigned long>(FServeur.Lenteur));
  if (FServeur.Couper) FServeur.Couper();
}

Integer TServiceEssaiRelais::Additionner(Integer A, const String& B) {
  AvantReponse();
  return A + static_cast<Integer>(B.size());
}

void TServiceEssaiRelais::Echanger(String& AVar, TSortie<Integer> ANombre) {
  AvantReponse();
  ANombre = static_cast<Integer>(AVar.size());
  std::reverse(AVar.begin(), AVar.end());
}

String TServiceEssaiRelais::Joindre(std::span<const Integer> AValeurs, const QList<String>& AMots) {
  AvantReponse();
  // Words come before numbers, the reverse of the parameters: {1, 2} and {"a", "b"} give
  // "a-b-1-2".
  QStringList Textes(AMots);
  for (const Integer Valeur : AValeurs)
    Textes << QString::number(Valeur);
  return Textes.join(u'-');
}

void TServiceEssaiRelais::Rien() { AvantReponse(); }

Integer TServiceEssaiRelais::Arrondir(double A) {
  AvantReponse();
  // NaN is handled first because clamp would let it through to lround. Other values are limited to
  // the Integer range, then halves round away from zero: 2.5 gives 3, -2.5 gives -3.
  if (std::isnan(A)) return 0;
  return static_cast<Integer>(std::lround(std::clamp(A, -2147483648.0, 2147483647.0)));
}

TPointRelais TServiceEssaiRelais::Deplacer(const TPointRelais& APoint, Integer ADecalage) {
  AvantReponse();
  return {APoint.X + ADecalage, APoint.Nom + u'!'};
}

TCouleursRelais TServiceEssaiRelais::Completer(TCouleursRelais AEnsemble, TCouleurRelais AAjout) {
  AvantReponse();
  AEnsemble.Include(AAjout);
  return AEnsemble;
}

Integer TServiceEssaiRelais::Sommer(const TTroisMotsRelais& AMots, const TBytes& AOctets) {
  AvantReponse();
  Integer Somme = AMots[0] + AMots[1] + AMots[2];
  // char may be signed, hence the cast: byte 0xFF adds 255 and not -1.
  for (const char Octet : AOctets)
    Somme += static_cast<Byte>(Octet);
  return Somme;
}

TBytes TServiceEssaiRelais::Inverser(const TBytes& AOctets) {
  AvantReponse();
  TBytes Resultat = AOctets;
  std::reverse(Resultat.begin(), Resultat.end());
  return Resultat;
}

bool TServiceEssaiRelais::Remplacer(IRef<IValeurRelais>& A, TSortie<Integer> B) {
  AvantReponse();
  // A holding 5 gives B = 5, a new A holding 6 and true; a null A gives B = -1, a new A holding 0
  // and false.
  B = A ? A->GetValeur() : -1;
  A = Creer<TValeurRelais>(*B + 1);
  return *B > 0;
}

void TServiceEssaiRelais::Doubler(TBoiteRelais* ABoite) {
  AvantReponse();
  if (ABoite) ABoite->Contenu *= 2;
}

void TServiceEssaiRelais::Fabriquer(TSortie<TBoiteRelais*> ABoite) {
  AvantReponse();
  // Created without automatic freeing, so the box belongs to whoever receives it.
  ABoite = Creer<TBoiteRelais>();
  (*ABoite)->Contenu = 42;
}

void TServiceEssaiRelais::Echouer(const String& AMessage) {
  AvantReponse();
  throw EExceptionSerialisableAvecTitre(AMessage, QString::fromUtf16(TitreEchecRelaisEssai));
}

void TServiceEssaiRelais::Notifier(Integer ANombre, const String& ATexte) {
  AvantReponse();
  // A zero or negative count sends nothing.
  for (Integer Numero = 1; Numero <= ANombre; ++Numero)
    FServeur.Notifier(Numero, ATexte);
}

Integer TServiceEssaiRelais::Patienter(Integer ADuree) {
  AvantReponse();
  if (FServeur.SurPatience) FServeur.SurPatience();
  // A negative duration would become a huge unsigned wait, so it counts as 0; the answer is still
  // ADuree unchanged.
  QThread::msleep(static_cast<unsigned long>(std::max(ADuree, 0)));
  return ADuree;
}

TAffUtilisateurConnecteDynArray TServiceEssaiRelais::RenvoyerConnectes(const TAffUtilisateurConnecteDynArray& ALignes) {
  AvantReponse();
  return ALignes;
}

void DeclarerServicesRelaisEssai() {
  DeclarerMetaInfosInvocation();
  TValeurRelais::DeclarerMetaInfoClasse();
  TBoiteRelais::DeclarerMetaInfoClasse();
  DeclarerServiceInvocable<IServiceEssaiRelais>();
  DeclarerServiceInvocable<INotificationsRelaisEssai>();
}
