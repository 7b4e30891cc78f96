#include "objets/assistance/PieceJointeFichierLibre.h"

#include "plateforme/Exceptions.h"

#include <QFileInfo>

namespace {

constexpr Int64 TailleTamponCopie = 0x100000;

}  // namespace

String TPieceJointeFichierLibre::GetLibelle() { return QFileInfo(FCheminFichier).fileName(); }

bool TPieceJointeFichierLibre::EcrireContenu(TStream& AFlux) {
  try {
    TFileStream Fichier(FCheminFichier, fmOpenRead | fmShareDenyWrite);
    TBytes Tampon(TailleTamponCopie, Qt::Uninitialized);
    Int64 Copies = 0;
    for (Int64 Lus; (Lus = Fichier.Read(Tampon.data(), TailleTamponCopie)) > 0; Copies += Lus)
      AFlux.WriteBuffer(Tampon.constData(), Lus);
    // A read that fails ends the loop like the end of the file: the size tells them apart.
    return Copies == Fichier.GetSize();
  } catch (const Exception&) {
    return false;
  }
}
