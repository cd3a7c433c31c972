#pragma once
struct ServerContext;

// Sample players on the leaderboard for local play; added once, kept on later starts.
void AddDemoPlayers(ServerContext& context);
// The social networks offered for the subscription bonus when none are configured.
void AddDefaultSocialNetworks(ServerContext& context);
