#pragma once
// Journals: long-lived text logs that a component keeps in a folder of its own, and their administration
// (listing, locating and deleting their files, switching them on and off).

#include "noyau/modele/ObjetInterfacable.h"
#include "plateforme/DateHeure.h"
#include "plateforme/Format.h"

#include <boost/json/fwd.hpp>

#include <memory>
#include <vector>

// One file of a journal.
struct TypeInfosFichier {
  // Without folder.
  String Nom;
  // Last write.
  TDateTime Date;
  Int64 Taille = 0;
};

struct ICustomJournal : IInterface {
  static constexpr TGUID IID = TGUID::De("{8FB86B1A-D94E-4598-9E4F-1F4998BAE4AF}");

  // Each writes one line, only while the journal is active.
  virtual void Ecrire(const String& ATexte) = 0;
  // The journal takes the value over; a null pointer writes nothing.
  virtual void EcrireJSON(std::unique_ptr<boost::json::value> AValeur) = 0;
  virtual void EcrireFormat(const String& AFormat, std::initializer_list<TVarRec> AArgs) = 0;
  // By steps of 2; Desindenter never goes below 0.
  virtual void Indenter() = 0;
  virtual void Desindenter() = 0;
  virtual bool GetActif() = 0;
  virtual void SetActif(bool AActif) = 0;
  // The text that starts every new file; empty for none.
  virtual void SetEntete(const String& AEntete) = 0;

protected:
  ~ICustomJournal() = default;
};

struct IAdministrationJournal : ICustomJournal {
  static constexpr TGUID IID = TGUID::De("{3D3B7DF5-EEE6-4505-8581-F4B51070238A}");

  virtual String GetNom() = 0;
  virtual String GetTypeContenu() = 0;
  // Every file of the journal's folder with the journal's extension, sorted by the journal's order.
  virtual std::vector<TypeInfosFichier> GetListeFichiers() = 0;
  // The journal's folder, ANom and the journal's extension.
  virtual String GetCheminFichier(const String& ANom) = 0;
  // The file that a line written now goes to.
  virtual String GetNomFichierCourant() = 0;
  // Errors are swallowed: a file that cannot be deleted stays.
  virtual void SupprimerFichier(const String& ANom) = 0;
  // 0: no cap.
  virtual void SetTailleMaxMo(Cardinal ATailleMaxMo) = 0;
  // Given at creation, for the code that administers journals.
  virtual bool GetOption() = 0;

protected:
  ~IAdministrationJournal() = default;
};
