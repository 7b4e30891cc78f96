/*
 * Words each update error and moves its fields through a formatter. GetMessage builds the text on
 * demand from the fields, so a message is never itself stored or sent. Each Serialiser writes the
 * TErreur part first and then its own fields, and the matching Deserialiser reads them back in
 * that same order. Two functions at the end go through the concrete classes, one for their names
 * and one for their metadata.
 */
#include "objets/misesajour/ErreursSvcMaj.h"

#include "objets/metainfo/Formateur.h"
#include "objets/misesajour/EvenementsSvcMaj.h"
#include "plateforme/Format.h"

QString TSvcMajErreurTexte::GetMessage() { return Format(FModele, {FTexte}); }

// Only FTexte follows the TErreur part. FModele is not written, since the constructor of the
// concrete class sets it again on the receiving side.
void TSvcMajErreurTexte::Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  TErreur::Serialiser(AFormateur, AFormat);
  AFormateur.EcrireString(FTexte);
}

void TSvcMajErreurTexte::Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  TErreur::Deserialiser(AFormateur, AFormat);
  FTexte = AFormateur.LireString();
}

// The wording is delegated to the journal, so the error and the journal event for the same code
// read alike.
QString TSvcMajErreurConnecWinHttp::GetMessage() { return MessageErreurConnectiviteSvcMaj(FCodeErreur); }

void TSvcMajErreurConnecWinHttp::Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  TErreur::Serialiser(AFormateur, AFormat);
  AFormateur.EcrireInt32(FCodeErreur);
}

void TSvcMajErreurConnecWinHttp::Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  TErreur::Deserialiser(AFormateur, AFormat);
  FCodeErreur = AFormateur.LireInt32();
}

QString TSvcMajErreurPlaceDisqueInsuffisante::GetMessage() {
  return Format(ErreursSvcMaj_RS_PlaceDisqueInsuffisante_SD, {FLecteur, FMegaOctets});
}

void TSvcMajErreurPlaceDisqueInsuffisante::Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  TErreur::Serialiser(AFormateur, AFormat);
  // The number goes before the drive; Deserialiser must keep this order, because the two reads
  // have different types.
  AFormateur.EcrireInt32(FMegaOctets);
  AFormateur.EcrireString(FLecteur);
}

void TSvcMajErreurPlaceDisqueInsuffisante::Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  TErreur::Deserialiser(AFormateur, AFormat);
  FMegaOctets = AFormateur.LireInt32();
  FLecteur = AFormateur.LireString();
}

QString TSvcMajErreurTypeMimeNonValide::GetMessage() {
  return Format(ErreursSvcMaj_RS_TypeMimeNonValide_S, {FTypeMime});
}

void TSvcMajErreurTypeMimeNonValide::Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  TErreur::Serialiser(AFormateur, AFormat);
  AFormateur.EcrireString(FTypeMime);
  // The body travels too, although GetMessage shows only the type: GetContenu still has to return
  // it after the transfer.
  AFormateur.EcrireString(FContenu);
}

void TSvcMajErreurTypeMimeNonValide::Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  TErreur::Deserialiser(AFormateur, AFormat);
  FTypeMime = AFormateur.LireString();
  FContenu = AFormateur.LireString();
}

QStringList NomsClassesErreursSvcMaj() {
  return {TSvcMajErreurVersionInexistante::Classe.ClassName(),
          TSvcMajErreurConnecWinHttp::Classe.ClassName(),
          TSvcMajErreurInstallation::Classe.ClassName(),
          TSvcMajErreurVersionEnCours::Classe.ClassName(),
          TSvcMajErreurTypeMimeNonValide::Classe.ClassName(),
          TSvcMajErreurFichierNonSigne::Classe.ClassName(),
          TSvcMajErreurPlaceDisqueInsuffisante::Classe.ClassName(),
          TSvcMajErreurSignature::Classe.ClassName()};
}

// Takes the same eight classes in the same order as NomsClassesErreursSvcMaj; a new error class
// has to be added to both.
void DeclarerMetaInfosErreursSvcMaj() {
  TSvcMajErreurVersionInexistante::DeclarerMetaInfoClasse();
  TSvcMajErreurConnecWinHttp::DeclarerMetaInfoClasse();
  TSvcMajErreurInstallation::DeclarerMetaInfoClasse();
  TSvcMajErreurVersionEnCours::DeclarerMetaInfoClasse();
  TSvcMajErreurTypeMimeNonValide::DeclarerMetaInfoClasse();
  TSvcMajErreurFichierNonSigne::DeclarerMetaInfoClasse();
  TSvcMajErreurPlaceDisqueInsuffisante::DeclarerMetaInfoClasse();
  TSvcMajErreurSignature::DeclarerMetaInfoClasse();
}
