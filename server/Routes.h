/*
 * Declares the functions that attach the server's endpoints: the API families register on an
 * ApiRouter, the site pages on an HttpRoutes, and all share one ServerContext.
 */
#pragma once
class ApiRouter;
class HttpRoutes;
struct ServerContext;

// Each family of endpoints registers itself.
void AddAccountRoutes(ApiRouter& router, ServerContext& context);
void AddReferralRoutes(ApiRouter& router, ServerContext& context);
void AddLeaderRoutes(ApiRouter& router, ServerContext& context);
void AddReportRoutes(ApiRouter& router, ServerContext& context);
void AddNoticeRoutes(ApiRouter& router, ServerContext& context);
void AddSitePages(HttpRoutes& routes, ServerContext& context);
