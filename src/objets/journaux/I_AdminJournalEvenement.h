#pragma once
// The operations journal's interfaces: adding events, reading them back page by page or as an extract. An
// optional obfuscator sees each event before it is stored; an optional extractor gives the extracts.

#include "noyau/interfaces/I_ExtracteurJournalEvenement.h"
#include "objets/journaux/I_Offuscateur.h"
#include "objets/serialisation/SerialisationXml.h"
#include "objets/xml/DomXml.h"

#include <QStringList>

// An event object that writes itself into its EVENT element.
struct IEvenementJournal : IFSSerialisableXml {
  static constexpr TGUID IID = TGUID::De("{F31F45F0-DE67-4F49-BD61-6D4B84B04619}");
  virtual String GetMessage() = 0;

protected:
  ~IEvenementJournal() = default;
};

struct IAdminJournalEvenement : IInterface {
  static constexpr TGUID IID = TGUID::De("{24A6FF4A-5EB8-4B68-8A9A-7972CABB2CAF}");

  // Never fails its caller: an event that cannot be stored is lost.
  virtual void AjouterEvenement(const QStringList& ACategories, Integer AStatut, const String& AMessage) = 0;
  virtual void AjouterEvenementObjet(const QStringList& ACategories, Integer AStatut,
                                     const IRef<IEvenementJournal>& AEvenement) = 0;
  // Nil takes it away.
  virtual void SetOffuscateur(const IRef<IOffuscateur>& AOffuscateur) = 0;
  virtual void SetExtracteur(const IRef<IExtracteurJournalEvenement>& AExtracteur) = 0;
  virtual String GetNomFichier() = 0;
  // Page 0 is the current file, page p the p-th archive, newest first; empty or nil when there is none.
  virtual String GetJournalTexte(const QStringList& ACategories, Integer APage) = 0;
  // The extractor's text for the current file and AValeurs; empty without extractor.
  virtual String ExtraireTexte(const QStringList& AValeurs) = 0;
  virtual IDOMElement GetJournal(const QStringList& ACategories, Integer APage) = 0;
  // "<*" + text + "*>".
  virtual String MarquerTexte(const String& ATexte) = 0;

protected:
  ~IAdminJournalEvenement() = default;
};

struct ISourceJournalEvenements : IInterface {
  static constexpr TGUID IID = TGUID::De("{DFF49C21-9B87-4347-9238-F965F93028EA}");
  virtual IDOMDocument GetJournalDocument(const QStringList& ACategories, Integer APage) = 0;
  // The extract that AValeurs ask for, as a new document; nil when the source gives none.
  virtual IDOMDocument GetDocumentExtrait(const QStringList& AValeurs) = 0;

protected:
  ~ISourceJournalEvenements() = default;
};
