#pragma once
// The PDF's protection by qpdf, in a unit of its own that speaks standard types only: qpdf's headers do not
// compile as C++20 under clang, so this unit alone is compiled as C++17.

#include <string>
#include <string_view>

// The PDF with AAuteur as producer and author and, when AChiffrer, encrypted (AES-256) with the user's and the
// owner's passwords, printing allowed or not. Raises std::exception on a qpdf error.
std::string ProtegerPdfQpdf(std::string_view APdf, const std::string& AAuteur, bool AChiffrer,
                            const std::string& AMotDePasseUtilisateur, const std::string& AMotDePasseProprietaire,
                            bool AImprimable);
