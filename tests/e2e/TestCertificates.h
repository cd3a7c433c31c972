/*
 * Runs openssl from the constructor to make a short-lived authority and a server certificate
 * signed by it, for tests that speak TLS to 127.0.0.1.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// A certificate authority and a server certificate for 127.0.0.1, made with the openssl tool.
struct TestCertificates {
    std::filesystem::path dir;
    // True only when every command succeeded; check it before using the files.
    bool made = false;
    explicit TestCertificates(const std::filesystem::path& where) : dir(where) {
        std::filesystem::create_directories(dir);
        const std::string d = dir.string();
        // TLS clients match an IP address against this extension. The temporary stream closes
        // here, so the file is complete before openssl reads it.
        std::ofstream(dir / "ext.cnf") << "subjectAltName=IP:127.0.0.1\n";
        const std::string commands =
            "cd '" + d +
            "' && "
            "openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 1 -subj /CN=ZvTestCA "
            "&& "
            "openssl req -newkey rsa:2048 -nodes -keyout server.key -out server.csr -subj /CN=127.0.0.1 && "
            "openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out server.pem -days "
            "1 "
            "-extfile ext.cnf";
        // The commands are joined with &&, so the first failure gives a non-zero status.
        made = std::system(("(" + commands + ") >/dev/null 2>&1").c_str()) == 0;
    }
    std::string file(const char* name) const { return (dir / name).string(); }
};
