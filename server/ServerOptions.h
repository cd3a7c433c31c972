#pragma once
#include <optional>
#include <string>
#include <vector>

struct ServerOptions {
    std::string bind = "127.0.0.1";
    int port = 8787;
    // A SQLite file, or a postgresql:// URL.
    std::string databasePath = "zorvantis-server.sqlite";
    std::string certificatePath;
    std::string keyPath;
    bool isDemo = false;
    // Requests per minute for each install key and each address; 0 turns the limit off.
    int rateLimitPerMinute = 600;
    int pbkdf2Iterations = 600000;
    int threads = 16;
    // Open connections one address may hold; more are answered 503 and closed.
    int maxConnectionsPerAddress = 256;
    // A request's whole head must arrive within this; a kept-alive connection idles at most this long.
    int headTimeoutSeconds = 5;
    int idleTimeoutSeconds = 5;
    // Base address written into confirmation links and the banner's link; by default the bound address.
    std::string publicUrl;
    // The proxy (nginx) whose X-Forwarded-For names the client; empty trusts nobody's.
    std::string trustedProxy;

    // Reads the command line; on a bad option gives the text to print instead.
    static std::optional<ServerOptions> Parse(const std::vector<std::string>& arguments, std::string& error);
    static std::string Usage();
};
