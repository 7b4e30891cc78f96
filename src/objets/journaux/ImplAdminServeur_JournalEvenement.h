#pragma once
// The operations journal: the application's notable events in "JournalOperations.xml" of the folder
// "Journaux/JournalOperations" of the application's data. When the current file holds 1000 events (or measures
// 512000 bytes or more, then half of them) its oldest 500 move to a numbered archive "JournalOperations_%d.xml",
// which the current file lists, newest first; 49 archives at most are kept. The document stays in memory and
// is saved after every addition. The obfuscator, when one is set, sees each event before it is stored; the
// extractor, when one is set, gives the extracts. Main thread only; every failure is swallowed.

#include "noyau/fichiers/I_DossierSpecial.h"
#include "noyau/modele/ObjetInterfacable.h"
#include "objets/journaux/I_AdminJournalEvenement.h"

class TAdminServeurJournalEvenement final
    : public TImplemente<TObjetInterfacable, IAdminJournalEvenement, ISourceJournalEvenements> {
  NORVIK_CLASSE(TAdminServeurJournalEvenement, TObjetInterfacable);

  static constexpr Integer CNbEvenementsParArchive = 500;
  static constexpr Integer CNbFichiersMax = 50;
  static constexpr Int64 CTailleMaxFichier = 512000;

  // Opens the journal of the data folder of ADossiers, creating it when needed.
  explicit TAdminServeurJournalEvenement(IDossierSpecial* ADossiers);

  void AjouterEvenement(const QStringList& ACategories, Integer AStatut, const String& AMessage) override;
  void AjouterEvenementObjet(const QStringList& ACategories, Integer AStatut,
                             const IRef<IEvenementJournal>& AEvenement) override;
  void SetOffuscateur(const IRef<IOffuscateur>& AOffuscateur) override { FOffuscateur = AOffuscateur; }
  void SetExtracteur(const IRef<IExtracteurJournalEvenement>& AExtracteur) override { FExtracteur = AExtracteur; }
  String GetNomFichier() override { return FNomFichier; }
  String GetJournalTexte(const QStringList& ACategories, Integer APage) override;
  String ExtraireTexte(const QStringList& AValeurs) override;
  IDOMElement GetJournal(const QStringList& ACategories, Integer APage) override;
  String MarquerTexte(const String& ATexte) override { return u"<*"_s + ATexte + u"*>"_s; }
  IDOMDocument GetJournalDocument(const QStringList& ACategories, Integer APage) override;
  IDOMDocument GetDocumentExtrait(const QStringList& AValeurs) override;

protected:
  ~TAdminServeurJournalEvenement() override = default;

private:
  void Ouvrir();
  void MettreDeCoteJournalEndommage() const;
  void Ajouter(const QStringList& ACategories, Integer AStatut, const String& AMessage,
               const IRef<IEvenementJournal>& AEvenement);
  void Archiver();
  // Keeps AMax entries in the list of archives, deleting the files of the others; true when one went.
  bool LimiterArchives(Integer AMax);
  IDOMNode GetListeArchives() const;
  // The document of page APage, or none.
  IDOMDocument DocumentPage(Integer APage) const;
  void Sauver();

  String FDossier;
  String FNomFichier;
  IDOMDocument FDocument;
  IDOMNode FEvenements;
  IRef<IOffuscateur> FOffuscateur;
  IRef<IExtracteurJournalEvenement> FExtracteur;
};
