/*
 * Collects the user's files as attachments and turns the selected ones into a zip archive.
 * AjouterFichier and RetirerFichier change the list and its selection; EcrireContenu first tries
 * to pass a lone zip through unchanged, then builds a new archive. TailleAcceptable runs that same
 * path into a memory stream, so it measures what would be sent.
 */
#include "objets/assistance/PieceJointeFichiersLibres.h"

#include "noyau/zip/ZvUnZipper.h"
#include "noyau/zip/ZvZipper.h"
#include "objets/assistance/PieceJointeFichierLibre.h"
#include "plateforme/Exceptions.h"

#include <QFileInfo>

namespace {

constexpr Integer TailleMaxArchive = 8000000;

}  // namespace

TPieceJointeFichiersLibres::TPieceJointeFichiersLibres() : TImplemente(true) {
  const String Tous = PieceJointeFichiersLibres_RS_Tous;
  // This table feeds both the dialog's filter and the test in AjouterFichier, so an extension
  // added here is offered and accepted together.
  const std::pair<const TChaineRessource*, const char16_t*> Types[] = {
      {&PieceJointeFichiersLibres_RS_FichierTexte, u".txt"}, {&PieceJointeFichiersLibres_RS_FichierCsv, u".csv"},
      {&PieceJointeFichiersLibres_RS_FichierXml, u".xml"},   {&PieceJointeFichiersLibres_RS_FichierZip, u".zip"},
      {&PieceJointeFichiersLibres_RS_FichierRar, u".rar"},   {&PieceJointeFichiersLibres_RS_FichierPng, u".png"},
      {&PieceJointeFichiersLibres_RS_FichierBmp, u".bmp"},   {&PieceJointeFichiersLibres_RS_FichierJpg, u".jpg"},
      {&PieceJointeFichiersLibres_RS_FichierWord, u".doc"},  {&PieceJointeFichiersLibres_RS_FichierExcel, u".xls"},
      {&PieceJointeFichiersLibres_RS_FichierPdf, u".pdf"}};
  QList<TypeDefinitionFiltre> Definitions;
  for (const auto& [Titre, Extension] : Types)
    Definitions.append(TypeDefinitionFiltre(Titre->Chaine(), QString::fromUtf16(Extension), Tous));
  FDefinitionsFiltre = TypeDefinitionsFiltre(Definitions, false);
}

bool TPieceJointeFichiersLibres::GetInterfaceVirtuel(const TGUID& AIID, void** AObjet) {
  // The base interface has an IID of its own, answered here; the other IIDs go to TImplemente. The
  // pointer handed out carries a reference that the caller must release.
  if (AIID != IPieceJointeCourrierAssistance::IID) return TImplemente::GetInterfaceVirtuel(AIID, AObjet);
  *AObjet = static_cast<IPieceJointeCourrierAssistance*>(this);
  _AddRef();
  return true;
}

bool TPieceJointeFichiersLibres::GetJointe() {
  return std::any_of(
      FPiecesJointes.cbegin(), FPiecesJointes.cend(),
      [](const IRef<IPieceJointeCourrierAssistance>& APieceJointe) { return APieceJointe->GetJointe(); });
}

bool TPieceJointeFichiersLibres::EcrireArchiveExistante(TStream& AFlux) {
  // Deselected files count too: a zip beside a deselected text file goes into a new archive.
  if (FPiecesJointes.size() != 1) return false;
  IPieceJointeCourrierAssistance& Seule = *FPiecesJointes.first();
  if (!Seule.GetJointe() || QFileInfo(Seule.GetNomFichier()).suffix().toUpper() != u"ZIP"_s) return false;
  try {
    // The file is read and checked in memory before anything reaches AFlux, so that after a
    // refusal EcrireContenu can still write a new archive to the same stream.
    TBytesStream Octets;
    if (!Seule.EcrireContenu(Octets)) return false;
    const IRef<TZvUnZipper> Archive = Creer<TZvUnZipper>();
    Archive->OuvrirFlux(Octets);
    const bool AvecEntrees = Archive->NombreFichiers() > 0;
    Archive->Fermer();
    // A zip without entries is not passed through; it becomes an entry of a new archive.
    if (!AvecEntrees) return false;
    AFlux.WriteBuffer(Octets.Bytes());
    return true;
  } catch (const Exception&) {
    return false;
  }
}

bool TPieceJointeFichiersLibres::EcrireContenu(TStream& AFlux) {
  if (EcrireArchiveExistante(AFlux)) return true;
  try {
    const IRef<TZvZipper> Archive = Creer<TZvZipper>();
    TBytesStream Contenu;
    Archive->CreerFlux(Contenu);
    bool Lus = true;
    bool AuMoinsUn = false;
    for (const IRef<IPieceJointeCourrierAssistance>& PieceJointe : FPiecesJointes) {
      if (!PieceJointe->GetJointe()) continue;
      TBytesStream Octets;
      // One unreadable file does not stop the others: the archive is still completed and written,
      // but the result is false.
      if (PieceJointe->EcrireContenu(Octets))
        AuMoinsUn = true;
      else
        Lus = false;
      Archive->AjouterOctets(PieceJointe->GetLibelle(), Octets.Bytes());
    }
    // A zip ends with its central directory, so the archive must be closed before its bytes are
    // taken from Contenu.
    Archive->Fermer();
    AFlux.WriteBuffer(Contenu.Bytes());
    return Lus && AuMoinsUn;
  } catch (const Exception&) {
    return false;
  }
}

String TPieceJointeFichiersLibres::GetFiltre() { return FDefinitionsFiltre.ConstruireChaineFiltre(); }

bool TPieceJointeFichiersLibres::TailleAcceptable() {
  TBytesStream Archive;
  EcrireContenu(Archive);
  // The limit is inclusive: 8,000,000 bytes pass, 8,000,001 do not.
  return Archive.GetSize() <= TailleMaxArchive;
}

Integer TPieceJointeFichiersLibres::GetTailleMax() { return TailleMaxArchive; }

void TPieceJointeFichiersLibres::RetirerFichier(const String& ACheminFichier) {
  for (const IRef<IPieceJointeCourrierAssistance>& PieceJointe : FPiecesJointes)
    if (PieceJointe->GetNomFichier() == ACheminFichier) {
      // The entry keeps its place, so adding the same path again selects it instead of creating a
      // second one.
      PieceJointe->SetJointe(false);
      return;
    }
}

void TPieceJointeFichiersLibres::AjouterFichier(const String& ACheminFichier) {
  const QFileInfo Fichier(ACheminFichier);
  const String Extension = u"."_s + Fichier.suffix();
  // The suffix is what follows the last dot, and the whole of it must match, whatever its case:
  // "a.PDF" is accepted, "a.docx" is not, since ".docx" differs from ".doc". A name without a
  // suffix is refused.
  if (Fichier.suffix().isEmpty() ||
      std::none_of(FDefinitionsFiltre.FDefinitions.cbegin(), FDefinitionsFiltre.FDefinitions.cend(),
                   [&](const TypeDefinitionFiltre& ADefinition) {
                     return ADefinition.Extension.compare(Extension, Qt::CaseInsensitive) == 0;
                   }))
    return;
  // Paths are compared as plain strings, so two spellings of one path make two entries.
  for (const IRef<IPieceJointeCourrierAssistance>& PieceJointe : FPiecesJointes)
    if (PieceJointe->GetNomFichier() == ACheminFichier) {
      PieceJointe->SetJointe(true);
      return;
    }
  FPiecesJointes.append(IRef<IPieceJointeCourrierAssistance>(Creer<TPieceJointeFichierLibre>(ACheminFichier)));
}
