// The script at the end of the page's body (start-up.js).
import {startWithMarkup} from './start-up.js';

startWithMarkup();
