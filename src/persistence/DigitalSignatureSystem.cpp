/*
 * Hashes a copy of the text with the secret at its end; the digits come from AesCryptSystem's hex
 * helper, so changing their case there would change signatures.
 */
#include "persistence/DigitalSignatureSystem.h"

#include "GameSecrets.h"
#include "persistence/AesCryptSystem.h"
#include "persistence/ObfuscatedText.h"
#include "platform/Crypto.h"

std::string DigitalSignatureSystem::ObfuscatedFunction() {
    return JoinObfuscated(GameSecrets::SIGNATURE_FIRST, GameSecrets::SIGNATURE_SECOND);
}

std::string DigitalSignatureSystem::CreateSignature(std::string_view data) {
    std::string signedText(data);
    signedText += ObfuscatedFunction();
    return AesCryptSystem::ByteArrayToHexString(Crypto::Sha256(Crypto::Bytes(signedText)));
}
