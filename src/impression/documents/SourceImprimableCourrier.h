#pragma once
// The recipient of a printed page as sources and documents carry it: who it is, how it was sent, and its
// postal fields.

#include "impression/documents/Type_DestinataireMaileva.h"
#include "plateforme/DateHeure.h"

class TDestinataire;

// Where a printed document came from; every field 0 at first.
struct TypeInfosSourceImprimable {
  Cardinal NumeroEleve = 0;
  Cardinal NumeroClasse = 0;
  Cardinal NumeroCalendrier = 0;
  Cardinal NumeroPeriodeNotation = 0;
  // The ordinals of the grading choice and of the document's addressee.
  Byte ChoixNotation = 0;
  TDateTime DateDebut;
  TDateTime DateFin;
  Cardinal NumeroResponsable1 = 0;
  Cardinal NumeroResponsable2 = 0;
  Cardinal NumeroMaquetteSignatureElectronique = 0;
  Integer RangClasseTri = 0;
  Integer RangEleve = 0;
  Integer RangResponsable = 0;
  Integer RangImportance = 0;
  Byte DestinataireDocument = 0;
};

struct TypeDestinataireImpressionCourrier {
  Integer FGenreIndividu = -1;
  String FStrGenreDestinataireCustom;
  String FNom;
  Cardinal FNumeroRessource = 0;
  String FNomCible;
  String FNomClasseCible;
  Cardinal FNumeroEleveCible = 0;
  bool FEnvoyeParMail = false;
  Cardinal FNumeroSupport = 0;
  bool FPremierePagePaysage = false;
  // Not owned.
  TDestinataire* FDestinatairePublipostage = nullptr;
  TypeInfosSourceImprimable FInfoSourceImprimable;
  TypeDestinataireMaileva FChampsMaileva;

  // Who and how, the same mail-merge recipient object; the custom kind, the source and the postal fields
  // are not compared.
  bool Equals(const TypeDestinataireImpressionCourrier& ADestinataireImpressionCourrier) const;
  void SetChampsMaileva(const TypeDestinataireMaileva& AChampsMaileva) { FChampsMaileva = AChampsMaileva; }

  // The order of lists of recipients, on the fields that Equals compares.
  friend bool operator<(const TypeDestinataireImpressionCourrier& A, const TypeDestinataireImpressionCourrier& B);
};
