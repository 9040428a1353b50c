# Keeps of the npm packages what a page loads, with their licences: no sources, maps or
# unminified copies.
file(REMOVE_RECURSE ${TO}/ruffle ${TO}/x_ite)
set(ruffle ${FROM}/@ruffle-rs/ruffle)
file(GLOB ruffle_files ${ruffle}/*.js ${ruffle}/*.wasm ${ruffle}/LICENSE_*)
file(COPY ${ruffle_files} DESTINATION ${TO}/ruffle)
set(xite ${FROM}/x_ite)
file(COPY ${xite}/LICENSE.md ${xite}/LICENSES ${xite}/dist/x_ite.min.js ${xite}/dist/x_ite.css
     DESTINATION ${TO}/x_ite)
file(COPY ${xite}/dist/assets DESTINATION ${TO}/x_ite
     FILES_MATCHING REGEX "\\.min\\.js$|/lib/|/fonts/|/images/|/hatching/|/linetype/")
