#pragma once
// The rules by which a server recognises a user who comes in for the first time through a delegated
// authentication: how to look the user up, which attributes of the provider's answer carry what, which
// category values make which profile, and the provider's integrator. The server decides; this object only
// holds, compares, writes and reads the rules.

#include "noyau/modele/ObjetInterfacable.h"
#include "objets/serialisation/FormatSerialisation.h"
#include "objets/xml/DomXml.h"
#include "plateforme/ChaineRessource.h"
#include "securite/delegation/UtilitaireAuthentification.h"

#include <QHash>

inline constexpr TChaineRessource ReconnaissancePremiereConnexion_RS_Login{u"login",
                                                                           u"ReconnaissancePremiereConnexion_RS_Login"};
inline constexpr TChaineRessource ReconnaissancePremiereConnexion_RS_Categories{
    u"categories", u"ReconnaissancePremiereConnexion_RS_Categories"};
inline constexpr TChaineRessource ReconnaissancePremiereConnexion_RS_Nom{u"nom",
                                                                         u"ReconnaissancePremiereConnexion_RS_Nom"};
inline constexpr TChaineRessource ReconnaissancePremiereConnexion_RS_Prenom{
    u"prenom", u"ReconnaissancePremiereConnexion_RS_Prenom"};
inline constexpr TChaineRessource ReconnaissancePremiereConnexion_RS_DateNaissance{
    u"dateNaissance", u"ReconnaissancePremiereConnexion_RS_DateNaissance"};
inline constexpr TChaineRessource ReconnaissancePremiereConnexion_RS_CodePostal{
    u"codePostal", u"ReconnaissancePremiereConnexion_RS_CodePostal"};
inline constexpr TChaineRessource ReconnaissancePremiereConnexion_RS_IdProduit{
    u"idQuelmar", u"ReconnaissancePremiereConnexion_RS_IdProduit"};

// The integrators a provider may belong to.
inline constexpr Byte CIntegrateurAucun = 0;
inline constexpr Byte CIntegrateurKosmos = 1;

struct IReconnaissancePremiereConnexion : IInterface {
  static constexpr TGUID IID = TGUID::De("{EE6CCBD9-71E1-41E8-88BB-F7C84E83A60D}");

  virtual TypeModePremiereConnexion GetModePremiereConnexion() = 0;
  virtual void SetModePremiereConnexion(TypeModePremiereConnexion AMode) = 0;
  virtual TypeNomsAttributs GetNomsAttributs() = 0;
  // An empty name takes its default.
  virtual void SetNomsAttributs(const TypeNomsAttributs& ANoms) = 0;
  virtual TypeFiltresCategories GetFiltresCategories() = 0;
  virtual void SetFiltresCategories(const TypeFiltresCategories& AFiltres) = 0;
  virtual Byte GetIdentifiantIntegrateur() = 0;
  virtual void SetIdentifiantIntegrateur(Byte AIdentifiant) = 0;
  // Appends the rules' elements to ANoeudPere.
  virtual void EcrireXML(const IDOMNode& ANoeudPere) = 0;
  // Reads them under ANoeud; a missing element takes its reading default.
  virtual void LireXML(const IDOMNode& ANoeud) = 0;
  // Filters compare as sets of values.
  virtual bool EstEgal(IReconnaissancePremiereConnexion* AAutre) = 0;
  // Each category value with the profiles whose filter lists it.
  virtual QHash<String, TypeProfilsUtilisateur> GetProfilsParValeur() = 0;

protected:
  ~IReconnaissancePremiereConnexion() = default;
};

class TReconnaissancePremiereConnexion final
    : public TImplemente<TObjetInterfacable, IFSTout, IReconnaissancePremiereConnexion> {
  NORVIK_CLASSE(TReconnaissancePremiereConnexion, TObjetInterfacable);

  // Freed with its last interface reference; access refused, default names and filters, no integrator.
  TReconnaissancePremiereConnexion();

  TypeModePremiereConnexion GetModePremiereConnexion() override { return FMode; }
  void SetModePremiereConnexion(TypeModePremiereConnexion AMode) override { FMode = AMode; }
  TypeNomsAttributs GetNomsAttributs() override { return FNomsAttributs; }
  void SetNomsAttributs(const TypeNomsAttributs& ANoms) override;
  TypeFiltresCategories GetFiltresCategories() override { return FFiltres; }
  void SetFiltresCategories(const TypeFiltresCategories& AFiltres) override { FFiltres = AFiltres; }
  Byte GetIdentifiantIntegrateur() override { return FIntegrateur; }
  void SetIdentifiantIntegrateur(Byte AIdentifiant) override { FIntegrateur = AIdentifiant; }
  void EcrireXML(const IDOMNode& ANoeudPere) override;
  void LireXML(const IDOMNode& ANoeud) override;
  bool EstEgal(IReconnaissancePremiereConnexion* AAutre) override;
  QHash<String, TypeProfilsUtilisateur> GetProfilsParValeur() override;

  // The mode, the seven names, each profile's count and values, the integrator's text.
  void Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;
  void Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;

  static String NomAttributParDefaut(TypeAttributUtilisateur AAttribut);

protected:
  ~TReconnaissancePremiereConnexion() override = default;

private:
  TypeModePremiereConnexion FMode = TypeModePremiereConnexion::mpcRefuserAcces;
  TypeNomsAttributs FNomsAttributs;
  TypeFiltresCategories FFiltres;
  Byte FIntegrateur = CIntegrateurAucun;
};
