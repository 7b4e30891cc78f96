#pragma once
// The identification record that a server sends in its answer to the UDP discovery: who it is (product,
// application kind, version, country) in TEnvoiHost, and where it serves its data in TEnvoiHostServeurAncien.
// Both read and write the children of one XML element; the servers write it, the console reads it. Reading
// never raises: an answer that does not read is dropped unseen.

#include "application/I_InformationApplication.h"
#include "noyau/calcul/Version.h"
#include "noyau/types/Type_GenreProcess.h"
#include "objets/xml/DomXml.h"
#include "plateforme/Objet.h"

#include <QStringList>

// The forms of the answer's record; only the XML one is read here, the older binary ones are refused.
// No answer of a server comes near it; beyond, the payload is refused unread.
inline constexpr qsizetype TailleMaxChargeDecouverte = 100000;

enum class TypeVersionHostServeur : Byte { VHS_Inconnue, VHS_HostServeur4 };

TypeGenreProcess GenreProcessDepuisGenreApplication(TypeGenreApplicationNorvik AGenre);
TypeGenreApplicationNorvik GenreApplicationDepuisGenreProcess(TypeGenreProcess AGenre);

class TEnvoiHost : public TObject {
  NORVIK_CLASSE(TEnvoiHost, TObject);
  TEnvoiHost() = default;

  // Appends the record's elements, each with a text, to AParent.
  virtual void Ecrire(const IDOMNode& AParent) const;
  // False when a mandatory element is missing or bad; the other elements are read all the same.
  virtual bool Lire(const IDOMNode& ANoeud);

  TypeProduitNorvik GenreProduit = TypeProduitNorvik::PZV_NONASSIGNE;
  // Not carried in the XML.
  String NomApplication;
  TypeGenreApplicationNorvik GenreApplication = TypeGenreApplicationNorvik::GAN_Indefini;
  TypeVersion Version;
  String StrVersion;
  TypePaysDistribution PaysDeDistribution = TypePaysDistribution::FRANCE;
  String VersionWindows;
};

class TEnvoiHostServeurAncien final : public TEnvoiHost {
  NORVIK_CLASSE(TEnvoiHostServeurAncien, TEnvoiHost);
  TEnvoiHostServeurAncien() = default;

  void Ecrire(const IDOMNode& AParent) const override;
  bool Lire(const IDOMNode& ANoeud) override;

  // True when APayload is an XML document (it must begin with "<?") of at most TailleMaxChargeDecouverte
  // bytes that loads and reads. The document is read without DTD nor entities.
  bool Deserialiser(const TBytes& APayload);
  // The record as the payload of an answer: an XML declaration and the element "HostServeur".
  TBytes Serialiser() const;

  TypeVersionHostServeur VersionDeserialisation = TypeVersionHostServeur::VHS_Inconnue;
  String NomFichier;
  String Host;
  Word PortTCP = 0;
  Cardinal IdentServeurDonnees = 0;
  String NomPlanning;
  String IdentifiantBase;
  bool EstUneBaseClient = false;
  QStringList UrlsEspaces;
};
