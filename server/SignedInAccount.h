#pragma once
#include "AccountStore.h"
#include "ApiEnvelope.h"

#include <variant>

struct ServerContext;

// The account whose e-mail and password the request's token carries, or the 401 answer to send.
std::variant<Account, ApiAnswer> SignedInAccount(ServerContext& context, const ApiRequest& request);
