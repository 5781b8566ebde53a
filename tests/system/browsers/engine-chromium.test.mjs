// In Debian's Chromium, through playwright-core, the scenarios of
// support/engine-scenarios.mjs that its own suite (the other test files
// here) does not play: the one module download, no die picture asked for
// but the first deal's, a missing module, any language tag, the faces'
// characters, clicks and keys while the replay question waits, and the
// question's access keys.
import {
  anyLanguageTag, describeScenarios, drawnInOurFaces, firstDealPicturesOnly, missingModule, nothingReachesTheWindow,
  oneModuleDownload, questionAccessKeys,
} from './support/engine-scenarios.mjs';
import { launchEngine } from '../../../drivers/browsers/engines/chromium.mjs';

describeScenarios('Chromium', launchEngine, {
  only: [
    oneModuleDownload, firstDealPicturesOnly, missingModule, anyLanguageTag, drawnInOurFaces, nothingReachesTheWindow,
    questionAccessKeys,
  ],
});
