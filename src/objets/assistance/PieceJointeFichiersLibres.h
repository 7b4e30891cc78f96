#pragma once
// The files that the user adds to a support request, restricted to eleven extensions; the selected ones
// travel as one zip archive of at most 8,000,000 bytes. Main thread.

#include "noyau/fichiers/IGUISystemeFichiers.h"
#include "noyau/modele/ObjetInterfacable.h"
#include "objets/assistance/I_PieceJointeFichiersLibres.h"
#include "plateforme/ChaineRessource.h"

inline constexpr TChaineRessource PieceJointeFichiersLibres_RS_Tous{u"Tous", u"PieceJointeFichiersLibres_RS_Tous"};
inline constexpr TChaineRessource PieceJointeFichiersLibres_RS_FichierTexte{
    u"Fichier texte", u"PieceJointeFichiersLibres_RS_FichierTexte"};
inline constexpr TChaineRessource PieceJointeFichiersLibres_RS_FichierCsv{u"Fichier CSV",
                                                                          u"PieceJointeFichiersLibres_RS_FichierCsv"};
inline constexpr TChaineRessource PieceJointeFichiersLibres_RS_FichierXml{u"Fichier XML",
                                                                          u"PieceJointeFichiersLibres_RS_FichierXml"};
inline constexpr TChaineRessource PieceJointeFichiersLibres_RS_FichierZip{u"Fichier ZIP",
                                                                          u"PieceJointeFichiersLibres_RS_FichierZip"};
inline constexpr TChaineRessource PieceJointeFichiersLibres_RS_FichierRar{u"Fichier RAR",
                                                                          u"PieceJointeFichiersLibres_RS_FichierRar"};
inline constexpr TChaineRessource PieceJointeFichiersLibres_RS_FichierPng{u"Fichier image PNG",
                                                                          u"PieceJointeFichiersLibres_RS_FichierPng"};
inline constexpr TChaineRessource PieceJointeFichiersLibres_RS_FichierBmp{u"Fichier image BMP",
                                                                          u"PieceJointeFichiersLibres_RS_FichierBmp"};
inline constexpr TChaineRessource PieceJointeFichiersLibres_RS_FichierJpg{u"Fichier image JPG",
                                                                          u"PieceJointeFichiersLibres_RS_FichierJpg"};
inline constexpr TChaineRessource PieceJointeFichiersLibres_RS_FichierWord{u"Fichier document Word",
                                                                           u"PieceJointeFichiersLibres_RS_FichierWord"};
inline constexpr TChaineRessource PieceJointeFichiersLibres_RS_FichierExcel{
    u"Fichier Excel", u"PieceJointeFichiersLibres_RS_FichierExcel"};
inline constexpr TChaineRessource PieceJointeFichiersLibres_RS_FichierPdf{u"Fichier PDF",
                                                                          u"PieceJointeFichiersLibres_RS_FichierPdf"};

inline const String NomPiecesJointesUtilisateur = u"PiecesJointesUtilisateur"_s;

class TPieceJointeFichiersLibres final : public TImplemente<TObjetInterfacable, IPieceJointeFichiersLibres> {
  NORVIK_CLASSE(TPieceJointeFichiersLibres, TObjetInterfacable);

  TPieceJointeFichiersLibres();

  // At least one file is selected.
  bool GetJointe() override;
  // The selection is that of the files.
  void SetJointe(bool) override {}
  bool EstDisponible() override { return true; }
  bool AvecCaseACocher() override { return false; }
  String GetLibelle() override { return NomPiecesJointesUtilisateur; }
  String GetNomFichier() override { return NomPiecesJointesUtilisateur + u".zip"_s; }
  // A single added file that is a zip archive with entries goes unchanged; otherwise a new archive of the
  // selected files, each named without its folder. False when a selected file could not be read (its entry
  // then holds what was read) or when none is selected.
  bool EcrireContenu(TStream& AFlux) override;

  String GetFiltre() override;
  // Builds the whole archive in memory.
  bool TailleAcceptable() override;
  Integer GetTailleMax() override;
  // Deselects the first file of exactly that path; it stays in the list.
  void RetirerFichier(const String& ACheminFichier) override;
  // A path of another extension is ignored; one already in the list is selected again.
  void AjouterFichier(const String& ACheminFichier) override;
  TypePiecesJointesCourrierAssistance GetPiecesJointes() override { return FPiecesJointes; }

protected:
  ~TPieceJointeFichiersLibres() override = default;

  // Also answers IPieceJointeCourrierAssistance.
  bool GetInterfaceVirtuel(const TGUID& AIID, void** AObjet) override;

private:
  bool EcrireArchiveExistante(TStream& AFlux);

  TypeDefinitionsFiltre FDefinitionsFiltre;
  TypePiecesJointesCourrierAssistance FPiecesJointes;
};
