#pragma once
// The events of the update service's journal: each class holds the few values of its kind of event, writes
// them as attributes of the journal entry's element (beside "metainfo"), reads them back and words them as
// one French line. Every class shares one shape; a table in the source gives each its attributes, their
// kinds and its line. An event is made empty, filled once (read, or by whoever makes it), then only read.
//
// Unsigned fields are written in unsigned decimal and read over the whole unsigned range, and their lines
// show them unsigned: a value written is a value read.

#include "objets/journaux/I_AdminJournalEvenement.h"
#include "objets/serialisation/FormatSerialisation.h"

#include <boost/describe/enum.hpp>

#include <vector>

enum class TypeStatutRelancementServiceWindows : Byte {
  SRSW_Succes,
  SRSW_Echec,
  SRSW_Exception,
  SRSW_DemarrageLongEnCours
};
BOOST_DESCRIBE_ENUM(TypeStatutRelancementServiceWindows, SRSW_Succes, SRSW_Echec, SRSW_Exception,
                    SRSW_DemarrageLongEnCours)

enum class TypeStatutEchecArretServiceWindows : Byte { SEASW_Echec, SEASW_Exception, SEASW_ArretLongEnCours };
BOOST_DESCRIBE_ENUM(TypeStatutEchecArretServiceWindows, SEASW_Echec, SEASW_Exception, SEASW_ArretLongEnCours)

struct TDescriptionEvenementSvcMaj;

class TEvenementSvcMaj : public TImplemente<TObjetSerialisable, IEvenementJournal> {
  NORVIK_CLASSE(TEvenementSvcMaj, TObjetSerialisable);

  // The fields' attribute keys, in writing order.
  QStringList GetCles() const;
  // A field's text as written in the XML form; empty for an unknown key.
  String GetValeur(const String& ACle) const;
  // Sets a field from its XML text, converted by the field's kind (EConvertError as LireDepuisXml); an
  // unknown key raises EArgumentException.
  void SetValeur(const String& ACle, const String& AValeur);

  void EcrireDansXml(const IDOMElement& ANoeud) override;
  // The fields in writing order; the first conversion error ends the reading (EConvertError), the fields
  // read before it keep their values.
  void LireDepuisXml(const IDOMElement& ANoeud) override;
  // Never fails: a status or nature without a line of its own gives an empty line.
  QString GetMessage() override;

  // Field values as the lines take them.
  struct TValeur {
    String Texte;
    // Numbers, Booleans (0, 1) and enumerations (-1: no valid value).
    Int64 Nombre = 0;
  };

protected:
  // A result of the serialisation frees itself at its last release.
  explicit TEvenementSvcMaj(Integer ARang);
  ~TEvenementSvcMaj() override = default;

  bool GetInterfaceVirtuel(const TGUID& AIID, void** AObjet) override;

private:
  const TDescriptionEvenementSvcMaj& FDescription;
  std::vector<TValeur> FValeurs;
};

// Class ARang (from 1) of the journal's table.
#define NORVIK_EVENEMENT_SVC_MAJ(C, ARang)           \
  class C final : public TEvenementSvcMaj {          \
    NORVIK_CLASSE_SERIALISABLE(C, TEvenementSvcMaj); \
    C() : TEvenementSvcMaj(ARang) {}                 \
                                                     \
  protected:                                         \
    ~C() override = default;                         \
  }

NORVIK_EVENEMENT_SVC_MAJ(TEvenementNouvelleVersion, 1);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementServeurOccupe, 2);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementFinInstallation, 3);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementRelServNT, 4);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementStopNT, 5);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementEchecServiceNT, 6);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementRelanProc, 7);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementPathProcessus, 8);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementFichierNonSigne, 9);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementInstChang, 10);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementKillProc, 11);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementEchecKillProc, 12);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementDebutInst, 13);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementArretApp, 14);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementErrImp, 15);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementErrPre, 16);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementTimeOut, 17);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementEnreProd, 18);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementErrConnex, 19);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementErrNamedPipeMess, 20);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementErrNamedPipe, 21);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementChangOpt, 22);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementMeillVers, 23);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementTraceInfo, 24);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementVersionExacte, 25);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementFinTele, 26);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementDebTel, 27);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementClean, 28);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementErrTele, 29);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementPertInter, 30);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementErrHttp, 31);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementErrConnecWinHttp, 32);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementErrConnecWinHttpV2, 33);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementErrSoapServeur, 34);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementInterOK, 35);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementDegradationProtocole, 36);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementChangProx, 37);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementDemarrage, 38);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementEnreNouvInstProd, 39);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementEnreMajProd, 40);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementEffacTele, 41);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementFermeture, 42);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementDemInst, 43);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementDemInstReEntrante, 44);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementDossierInaccessible, 45);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementRefusArret, 46);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementErreurTeleIna, 47);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementErrInstCreatProc, 48);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementTypeMimeInvalid, 49);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementTelechargementLangue, 50);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementPlaceDisponibleInsuffisante, 51);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementRangeAbsent, 52);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementUtilisationCacheTelechargement, 53);
NORVIK_EVENEMENT_SVC_MAJ(TEvenementInstallationMajeure, 54);

#undef NORVIK_EVENEMENT_SVC_MAJ

// The RTL's StrToBool: a number is true when not 0, "True" and "False" in any case; else EConvertError.
bool LireBooleenTexte(const String& ATexte);

// The line of a TEvenementErrConnecWinHttp made with that code.
String MessageErreurConnectiviteSvcMaj(Integer ACodeErreur);

// The event of a journal entry's element: nil without "metainfo"; a name that is none of the journal's
// events raises "Meta info inconnue" before any class is looked up, so that no other class is created; a
// field that does not convert raises EConvertError.
IRef<IEvenementJournal> LireEvenementSvcMaj(const IDOMElement& AEntree);

// The class names of the journal's events, in the table's order.
QStringList NomsClassesEvenementsSvcMaj();
// Registers every event class under its upper-case name, in the table's order.
void DeclarerMetaInfosEvenementsSvcMaj();
