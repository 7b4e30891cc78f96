#pragma once
// Test printables of the print engine: a table of rows, one row per block, and a letter per source whose
// source stands for one recipient, with an address frame.

#include "impression/mecanisme/ImpressionMecanisme.h"

// Rows of text, each in a block of the page's width and ARows' height; one document named ANom.
class TImprimableTableau : public TImprimable {
  NORVIK_CLASSE(TImprimableTableau, TImprimable);

  TImprimableTableau(TRapport& ARapport, QStringList ALignes, String ANom = u"Tableau"_s)
      : TImprimable(ARapport), FLignes(std::move(ALignes)), FNom(std::move(ANom)) {
    Options().GouttieresBlocs = TGouttieres(0, 0);
  }

  // Height of a row in centimetres.
  double HauteurLigneCm = 0.8;
  // The rectangles of the blocks filled, with their page.
  std::vector<std::pair<Integer, TRect>> Blocs;

  bool Imprimer(TBlocImpression& ABloc, bool) override {
    Blocs.push_back({Rapport().NumeroDernierePage(), ABloc.Rect()});
    TCanvas& Canvas = *ABloc.Canvas();
    TDessinImp::FixerPolice(Canvas.Font(), Options().Police.GetNom(), 12);
    TDessinImp::EncadrerRect(Canvas, ABloc.Rect(), {TypeTraitCellule::impTraitBas});
    EcrireTexteDansMarges(Canvas, ABloc.Rect(), FLignes[FCourante], TAlignment::taLeftJustify, TAlignment::taCenter,
                          true, u"."_s);
    return true;
  }
  void Suivant() override { ++FCourante; }
  bool ContenuTermine() override { return FCourante >= FLignes.size(); }
  void ViderDonnees() override { FCourante = 0; }
  TSize GetTailleBloc(bool, bool, TypeOptionsBloc& AOptions) override {
    AOptions = {TypeOptionBloc::obALaLigne, TypeOptionBloc::obHauteurFixe};
    return {Rapport().GetTaillePage().cx, ConvertisseurUnitesCourant()->CentimetresEnPixelsY(HauteurLigneCm)};
  }
  String GetNomDocument(Integer) override { return FNom; }

protected:
  ~TImprimableTableau() override = default;

private:
  QStringList FLignes;
  String FNom;
  qsizetype FCourante = 0;
};

// A source standing for one recipient; refused for the outputs listed in Refus.
class TSourceLettre final : public TImplemente<TSourceImprimable, ISourceDestinataire> {
  NORVIK_CLASSE(TSourceLettre, TSourceImprimable);

  explicit TSourceLettre(TypeDestinataireMaileva AAdresse) : FAdresse(std::move(AAdresse)) {}

  QList<TypeCibleRapport> Refus;
  // The source names itself, rather than a copy, to take its place after a run.
  bool SeRestaure = false;
  const TypeDestinataireMaileva& Adresse() const { return FAdresse; }

  bool AccepteCible(TypeCibleRapport ATypeCible, std::vector<TypeRefusDestinataire>& ARaisonsRefus) override {
    if (!Refus.contains(ATypeCible)) return true;
    ARaisonsRefus.push_back(TypeRefusDestinataire::CreateRefusMetier(TypeInfoChar(), u"refusé"_s, String()));
    return false;
  }
  void GetDestinataire(TypeDestinataireImpressionCourrier& ADestinataire) override {
    ADestinataire.FNom = FAdresse.Nom;
    ADestinataire.SetChampsMaileva(FAdresse);
  }
  TObjetInterfacable* GetSourceARestaurer() override { return SeRestaure ? this : Creer<TSourceLettre>(FAdresse); }

protected:
  ~TSourceLettre() override = default;

private:
  TypeDestinataireMaileva FAdresse;
};

// One letter per TSourceLettre: the address in the envelope window's place (105 to 209 mm across and
// 39 to 82 mm down from the sheet's top left corner), then ALignesCorps lines of body, one block each.
class TImprimableLettre : public TImprimable {
  NORVIK_CLASSE(TImprimableLettre, TImprimable);

  TImprimableLettre(TRapport& ARapport, Integer ALignesCorps) : TImprimable(ARapport), FLignesCorps(ALignesCorps) {}

  bool Imprimer(TBlocImpression& ABloc, bool) override {
    TCanvas& Canvas = *ABloc.Canvas();
    TDessinImp::FixerPolice(Canvas.Font(), u"Arial"_s, 11);
    if (FEtape == 0) {
      const TConvertisseurUnitesImp& C = *ConvertisseurUnitesCourant();
      const TypeDestinataireMaileva& A = Source().Adresse();
      const QStringList Lignes{A.Nom, A.AdresseLigne1, A.CodePostal + u' ' + A.Ville};
      // Inside the window; with the postal-mail margins the page canvas is the whole sheet.
      const Integer Gauche = C.CentimetresEnPixelsX(11.5);
      const Integer Haut = C.CentimetresEnPixelsY(4.5);
      const Integer Ligne = C.PicasEnPixelsY(14);
      for (Integer I = 0; I < Lignes.size(); ++I)
        TDessinImp::EcrireTexte(
            Canvas, Rect(Gauche, Haut + I * Ligne, Gauche + C.CentimetresEnPixelsX(8), Haut + (I + 1) * Ligne),
            Lignes[I], TAlignment::taLeftJustify, TAlignment::taCenter, true, u"."_s);
    } else {
      TDessinImp::EcrireTexte(Canvas, ABloc.Rect(), u"Corps de la lettre, ligne %1"_s.arg(FEtape),
                              TAlignment::taLeftJustify, TAlignment::taCenter, true, u"."_s);
    }
    return true;
  }
  void Suivant() override { ++FEtape; }
  bool ContenuTermine() override { return FEtape > FLignesCorps; }
  void ViderDonnees() override { FEtape = 0; }
  TSize GetTailleBloc(bool, bool, TypeOptionsBloc& AOptions) override {
    AOptions = {TypeOptionBloc::obALaLigne, TypeOptionBloc::obHauteurFixe};
    const TConvertisseurUnitesImp& C = *ConvertisseurUnitesCourant();
    return {Rapport().GetTaillePage().cx, FEtape == 0 ? C.CentimetresEnPixelsY(9) : C.CentimetresEnPixelsY(1)};
  }
  bool AccepteSource(TSourceImprimable* ASource) override { return dynamic_cast<TSourceLettre*>(ASource); }
  String GetNomDocument(Integer) override {
    return SourceCourante() ? u"Lettre "_s + Source().Adresse().Nom : String();
  }
  bool AvecCadreAdresse() override { return true; }

protected:
  ~TImprimableLettre() override = default;

private:
  const TSourceLettre& Source() const { return *static_cast<const TSourceLettre*>(SourceCourante()); }

  Integer FLignesCorps;
  Integer FEtape = 0;
};
