/*
 * Loads a PDF from memory, stamps the author's name into its information dictionary, optionally
 * encrypts it and returns the rewritten bytes; the document must be changed and the writer
 * configured before write() runs.
 */
#include "impression/mecanisme/ProtectionQpdf.h"

// qpdf 11 without its old pointer type.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

std::string ProtegerPdfQpdf(std::string_view APdf, const std::string& AAuteur, bool AChiffrer,
                            const std::string& AMotDePasseUtilisateur, const std::string& AMotDePasseProprietaire,
                            bool AImprimable) {
  QPDF Document;
  // qpdf reads from this buffer without copying it, so the bytes behind APdf must stay alive until
  // write() has finished.
  Document.processMemoryFile("pdf", APdf.data(), APdf.size());
  QPDFObjectHandle Trailer = Document.getTrailer();
  QPDFObjectHandle Info = Trailer.getKey("/Info");
  if (!Info.isDictionary()) {
    Info = Document.makeIndirectObject(QPDFObjectHandle::newDictionary());
    Trailer.replaceKey("/Info", Info);
  }
  Info.replaceKey("/Producer", QPDFObjectHandle::newUnicodeString(AAuteur));
  Info.replaceKey("/Author", QPDFObjectHandle::newUnicodeString(AAuteur));
  QPDFWriter Ecrivain(Document);
  Ecrivain.setOutputMemory();
  // Of the boolean permissions, accessibility alone is granted; extraction, assembly, annotation,
  // form filling and other changes are refused.
  if (AChiffrer)
    Ecrivain.setR6EncryptionParameters(AMotDePasseUtilisateur.c_str(), AMotDePasseProprietaire.c_str(), true, false,
                                       false, false, false, false, AImprimable ? qpdf_r3p_full : qpdf_r3p_none, true);
  Ecrivain.write();
  const std::shared_ptr<Buffer> Resultat = Ecrivain.getBufferSharedPointer();
  return std::string(reinterpret_cast<const char*>(Resultat->getBuffer()), Resultat->getSize());
}
